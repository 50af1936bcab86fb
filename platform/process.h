// What a run's report says of the process itself, and how it takes the system's limits.
#pragma once

namespace zorlan {

// A write past the file-size limit (ulimit -f, as a batch system sets one) fails with "File
// too large" like a full disk, instead of ending the process with a signal that leaves half a
// file and says nothing. Called first thing by every tool.
void FailWritesPastSizeLimit();

// The most memory the process has held, in KiB (0 where the system does not say).
long PeakMemoryKib();
// The processor time the process has used, in seconds.
double ProcessorSeconds();

}  // namespace zorlan
