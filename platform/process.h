// What a run's report says of the process itself.
#pragma once

namespace zorlan {

// The most memory the process has held, in KiB (0 where the system does not say).
long PeakMemoryKib();
// The processor time the process has used, in seconds.
double ProcessorSeconds();

}  // namespace zorlan
