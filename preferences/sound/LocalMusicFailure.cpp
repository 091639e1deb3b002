/*
 * Supplies the one sentence shown for a refused file, whatever the reason.
 */
#include "preferences/sound/LocalMusicFailure.h"

namespace quillon {

QString LocalMusicFailure::description() const {
    return QStringLiteral("无法读取此音频，请选择可播放的 MP3、M4A、WAV 或 AIFF 文件。");
}

}  // namespace quillon
