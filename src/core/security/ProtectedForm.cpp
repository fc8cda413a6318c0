/*
 * Keeps one list of the forms alive in the program, which each form joins on construction and
 * leaves on destruction. The helper functions build the component trees that the forms hold, and
 * declares searches such a tree to any depth.
 */
#include "core/security/ProtectedForm.h"

namespace rights {

namespace {

std::vector<const ProtectedForm*>& registry()
{
    // Created at the first call, so forms at file scope can register whatever order their source
    // files are initialised in. It is complete before the first form is, and is therefore
    // destroyed after it.
    static std::vector<const ProtectedForm*> forms;
    return forms;
}

bool contains(const std::vector<Component>& components, const QString& name)
{
    return std::ranges::any_of(components, [&](const Component& component) {
        return component.name.compare(name, Qt::CaseInsensitive) == 0 || contains(component.children, name);
    });
}

}  // namespace

Component control(const QString& name, const QString& caption, std::vector<Component> children)
{
    return {Kind::Control, name, caption, std::move(children)};
}

Component editing(const QString& name, const QString& caption, std::vector<Component> children)
{
    return {Kind::Editing, name, caption, std::move(children)};
}

Component page(const QString& name, const QString& caption, std::vector<Component> children)
{
    return {Kind::Page, name, caption, std::move(children)};
}

ProtectedForm::ProtectedForm(QString className, QString caption, std::vector<Component> components)
    : className(std::move(className)), caption(std::move(caption)), components(std::move(components))
{
    // The list holds addresses, not copies, so a form must stay where it was constructed.
    registry().push_back(this);
}

ProtectedForm::~ProtectedForm()
{
    std::erase(registry(), this);
}

const std::vector<const ProtectedForm*>& ProtectedForm::all()
{
    return registry();
}

bool ProtectedForm::declares(const QString& component) const
{
    return contains(components, component);
}

}  // namespace rights
