#pragma once
// How Qt's network and TLS failures become the update road's network codes (and
// HTTP failures the engine's feed or download code with the status kept).
#include <QList>
#include <QNetworkReply>
#include <QSslError>

#include "updates/engine/UpdateError.h"

namespace quillon::networkErrorMap {

int codeFor(QNetworkReply::NetworkError error);
// The most telling code of a failed handshake: a bad date, an untrusted or
// mismatched certificate, else the handshake failure itself.
int codeFor(const QList<QSslError>& errors);
// An HTTP status of 400 or more: `engineCode` (feed 1002 or download 2001) with the
// status kept and written at the end of the description as "(NNN)".
UpdateError httpFailure(int engineCode, int status);

}  // namespace quillon::networkErrorMap
