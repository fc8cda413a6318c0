#pragma once

#include "platform/net/Network.h"

namespace net {

struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password;
    Timeouts timeouts;
};

/// Downloads the server's file `name` to `path`, going on from the end of what `path` already holds; a failed transfer
/// leaves what arrived. The progress counts the whole file. Uses TLS when the server offers it. Throws NetworkError.
void downloadByFtp(const FtpAccount& account, const QString& name, const QString& path, const Progress& progress = {});

}  // namespace net
