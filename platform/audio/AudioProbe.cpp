#include "platform/audio/AudioProbe.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioFormat>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace quillon {

bool isPlayableAudioFile(const QString& path, int timeoutMs) {
    QAudioDecoder decoder;
    // An explicit output format makes the decoder convert samples; without it,
    // big-endian sources such as AIFF fail to negotiate.
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(44100);
    format.setChannelCount(1);
    decoder.setAudioFormat(format);

    QEventLoop loop;
    bool done = false;
    bool playable = false;
    qint64 decodedMicroseconds = 0;
    auto finish = [&](bool result) {
        if (done) return;
        done = true;
        playable = result;
        loop.quit();
    };
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer buffer = decoder.read();
        if (buffer.isValid()) decodedMicroseconds += buffer.duration();
        // Decoding works and the length is known: no need to decode the rest.
        if (decodedMicroseconds > 0 && decoder.duration() > 0) finish(true);
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, [&] { finish(decodedMicroseconds > 0); });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] { finish(false); });
    QTimer::singleShot(timeoutMs, &loop, [&] { finish(false); });

    decoder.setSource(QUrl::fromLocalFile(path));
    decoder.start();
    if (!done) loop.exec();
    decoder.stop();
    return playable;
}

}  // namespace quillon
