#pragma once
// Whether a file holds audio this system can play: the decoder recognises it,
// decodes at least one buffer and finds a finite, positive length. Needs no
// audio output. Blocks the calling thread (it runs its own event loop) for at
// most `timeoutMs`; meant for worker threads.
#include <QString>

namespace quillon {

bool isPlayableAudioFile(const QString& path, int timeoutMs = 10000);

}  // namespace quillon
