#pragma once

#include "platform/base/Error.h"

#include <chrono>
#include <functional>

/// Blocking HTTP, SMTP and FTP clients. While one waits the windows keep painting and timers run, but user input is
/// held back. Certificates are always verified, against the system's authorities or those of the file that the
/// environment variable SSL_CERT_FILE names.
namespace net {

/// A transfer that failed: no connection, a time-out, a refused certificate or a refusal by the server.
class NetworkError : public Error {
public:
    explicit NetworkError(const QString& message, int status = 0) : Error(message), m_status(status) {}

    /// The server's last reply code, or 0 when it gave none.
    int status() const { return m_status; }

private:
    int m_status;
};

/// A transfer that its progress callback stopped.
class Cancelled : public NetworkError {
public:
    using NetworkError::NetworkError;
};

struct Timeouts {
    std::chrono::milliseconds connect{15'000};
    /// How long the server may stay silent; a slow but steady transfer never times out.
    std::chrono::milliseconds silence{60'000};
};

/// Told the bytes received and expected (0 while unknown) several times a second. Returning false cancels.
using Progress = std::function<bool(qint64 done, qint64 total)>;

}  // namespace net
