/*
 * Opens a modal designer on a listing's template and data, and stores the template from the
 * designer's own save or, after it closes, on a yes to the question.
 */
#include "listings/run/Designing.h"

#include "core/messages/Missatges.h"
#include "platform/report/designer/DesignerWindow.h"
#include "platform/report/engine/Prepare.h"

namespace listings {

void designListing(db::Connection& db, const Definition& definition, const Request& request, QWidget* owner,
                   const QString& question)
{
    report::Template layout = templateOf(definition);
    report::Data data = dataOf(db, request);
    report::prepare(layout, data);  // a listing that cannot run says so before the designer opens
    report::DesignerWindow designer(
        std::move(layout), std::move(data),
        [&](const report::Template& changed) { storeTemplate(db, definition, changed); }, owner);
    designer.exec();
    // Takes the designer's layout, as the local one was moved into it.
    if (designer.modified() && PreguntaSiNo(question))
        storeTemplate(db, definition, designer.layout());
}

}  // namespace listings
