#pragma once

// What the files of this folder share of Firebird's client interface. Nothing outside includes it.

#include "platform/db/Error.h"

#include <firebird/Interface.h>

#include <memory>

namespace db::client {

Firebird::IMaster* master();
/// The entry to databases and services.
Firebird::IProvider* provider();

/// Passed to every call of the client library; turns a failure into db::Error.
class Status : public Firebird::BaseStatusWrapper<Status> {
public:
    Status() : BaseStatusWrapper(master()->getStatus()) {}
    ~Status() { dispose(); }
    Status(const Status&) = delete;

    static void checkException(Status* status);
};

struct Release {
    void operator()(Firebird::IReferenceCounted* object) const { object->release(); }
};
struct Dispose {
    void operator()(Firebird::IDisposable* object) const { object->dispose(); }
};

template <typename T>
using Handle = std::unique_ptr<T, Release>;

/// Calls one of the methods (commit, close, detach...) that release their object, but only when they succeed.
template <typename T>
void finish(Handle<T>& handle, void (T::*method)(Status*))
{
    Status status;
    (handle.get()->*method)(&status);
    static_cast<void>(handle.release());
}

/// The same where a failure leaves nothing to do: the server undoes the work of a connection that it has lost.
template <typename T>
void finishQuietly(Handle<T>& handle, void (T::*method)(Status*)) noexcept
{
    try {
        if (handle)
            finish(handle, method);
    } catch (const Error&) {
        handle.reset();
    }
}

/// Builds the parameter block of an attachment, a transaction or a service.
class ParameterBlock {
public:
    explicit ParameterBlock(unsigned kind);

    ParameterBlock& add(unsigned char tag);
    ParameterBlock& add(unsigned char tag, int number);
    ParameterBlock& add(unsigned char tag, const QString& text);
    unsigned size() { return m_builder->getBufferLength(&m_status); }
    const unsigned char* data() { return m_builder->getBuffer(&m_status); }

private:
    Status m_status;
    std::unique_ptr<Firebird::IXpbBuilder, Dispose> m_builder;
};

}  // namespace db::client
