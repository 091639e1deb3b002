#pragma once
// Readies the system's audio on a worker thread before the first sound is needed.
// The first media player of a process starts GStreamer: it loads (and, on the first
// run after an update or boot, rebuilds) the plugin registry and loads the playback,
// decoding and output plugins, which takes from a few hundred milliseconds to seconds.
// Done on the main thread when an alert fires, that freezes the app exactly when it
// should show the alert; done here beforehand, a FileSound made later starts at once.
// Runs once per process; later calls do nothing.
#include <QString>

namespace quillon::AudioWarmUp {

// Starts the work on the application's thread pool, with a throwaway player of
// `samplePath` (a sound of the kind that will play; empty: none) so that its decoders
// are loaded too. Returns at once.
void start(const QString& samplePath);
// Whether start() was called in this process.
bool isStarted();
// Whether the work has finished.
bool isReady();

}  // namespace quillon::AudioWarmUp
