#pragma once
// An error of the update road: a domain, a code, the sentence shown to the user,
// an optional HTTP status and the error it came from. The controller reads the
// chain of underlying errors at most eight deep.
#include <QString>
#include <memory>
#include <optional>

namespace quillon {

struct UpdateError {
    QString domain;
    int code = 0;
    QString description;
    std::optional<int> httpStatus;
    std::shared_ptr<const UpdateError> underlying;

    UpdateError withUnderlying(UpdateError cause) const;
};

// The engine's own domain, shared by every engine and the controller.
inline const QString kUpdateEngineErrorDomain = QStringLiteral("QuillonUpdateEngine");
// Network failures (the platform's "Network" domain).
inline const QString kUpdateNetworkErrorDomain = QStringLiteral("Network");

// Codes of the engine's domain.
namespace updateError {
constexpr int noUpdate = 1001;
constexpr int feed = 1002;
constexpr int download = 2001;
constexpr int unpacking = 3000;
constexpr int signature = 3001;
constexpr int validation = 3002;
constexpr int installationCancelled = 4007;
constexpr int installationFailed = 4000;  // the bundle could not be replaced; the old one keeps running
}  // namespace updateError

// Codes of the network domain.
namespace networkError {
constexpr int cancelled = -999;
constexpr int badURL = -1000;
constexpr int timedOut = -1001;
constexpr int unsupportedURL = -1002;
constexpr int cannotFindHost = -1003;
constexpr int cannotConnectToHost = -1004;
constexpr int connectionLost = -1005;
constexpr int tooManyRedirects = -1007;
constexpr int notConnectedToInternet = -1009;
constexpr int secureConnectionFailed = -1200;
constexpr int certificateBadDate = -1201;
constexpr int certificateUntrusted = -1202;
}  // namespace networkError

UpdateError engineError(int code, const QString& description);
UpdateError networkFailure(int code, const QString& description);

}  // namespace quillon
