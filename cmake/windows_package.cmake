# The Windows programs' installation: the four programs with README and LICENSE.
install(TARGETS zorlan zorlan-watch zorlan-sim zorlan-floor RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
