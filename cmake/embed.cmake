# Writes a file's bytes as a C++ array: cmake -DIN=file -DOUT=file.cpp -DNAME=symbol -P embed.cmake
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}" "// Made at build time from ${IN}.\n#include <cstddef>\n\nnamespace zorlan {\n\nextern const unsigned char ${NAME}[] = {${bytes}};\nextern const std::size_t ${NAME}_size = sizeof(${NAME});\n\n}  // namespace zorlan\n")
