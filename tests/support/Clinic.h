#pragma once

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/KeyboardHook.h"
#include "platform/os/Programs.h"
#include "support/Database.h"
#include "support/Ui.h"

#include <deque>

enum class Answer { Yes = FirstButton, No = SecondButton, Third = ThirdButton };

/// A running clinic: DMArxius is connected (apart from the test's own `db`), the settings are loaded, and user 0,
/// SUPERVISOR, an administrator, is logged in at the computer RECEPCION.
///
/// Message boxes are answered from a queue. One that nobody expected fails the test, and so does one that never came.
class Clinic : public DatabaseTest {
protected:
    enum class Start { LoggedIn, BeforeLogin };

    explicit Clinic(Contents contents = Contents::EmptyClinic, Start start = Start::LoggedIn);
    ~Clinic() override;

    /// The next box only tells something, and its text contains `part`.
    void expectMessage(const QString& part);
    /// The next box asks, and gets its first, second or third button.
    void expectQuestion(const QString& part, Answer answer);
    /// The next box asks for a text or a date.
    void expectInput(const QString& part, const QString& typed, Answer answer = Answer::Yes);

    /// The next dialog is a new clinic's first login, as its supervisor with the password it comes with, which the
    /// change dialog that follows replaces by `newPassword`.
    void expectFirstLogin(const QString& newPassword = "Nueva clave 1");

    /// Changes the settings row and reloads it: setParameters("usa_domingo = 1, t_refresco = 3").
    void setParameters(const QString& assignments);

    /// Adds a user, who trusts every professional there is, and returns the key.
    int addUser(const QString& name, bool administrator = false);
    void logInAs(int user);

    /// Takes a component of a form, or an item of "TFPrincipal", from the logged-in user: all its properties, or just
    /// one such as "enabled". It holds for the windows opened afterwards.
    void denyRight(const QString& formClass, const QString& component, const QString& property = {});

    /// How many audit rows have that section and operation.
    int audited(const QString& section, const QString& operation);

    /// Every box shown so far.
    std::vector<core::MessageRequest> messages;
    /// The programs, files and addresses that would have been opened.
    std::vector<os::Launch> launches;

    /// How a box is answered from the queue; a test may put its own handler in front of it.
    int answer(core::MessageRequest& request);

private:
    struct Expectation {
        QString part;
        std::optional<Answer> answer;
        QString typed;
    };

    core::KeyboardHook m_keyboard;
    std::deque<Expectation> m_expected;
};

/// The same on the small sample clinic.
class SampleClinic : public Clinic {
protected:
    SampleClinic() : Clinic(Contents::SmallSample) {}
};
