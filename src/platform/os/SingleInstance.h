#pragma once

#include <QString>

namespace os {

/// Keeps a program of this installation to one instance per user. The claim ends with the object or the process.
class SingleInstance {
public:
    explicit SingleInstance(const QString& name);
    SingleInstance(const SingleInstance&) = delete;
    ~SingleInstance();

    /// True when no other instance holds the name, or it lets go within the time.
    bool claim(int waitMilliseconds = 0);

private:
    int m_file;
};

}  // namespace os
