/*
 * Puts a listing in front of the user, as a preview or in the designer. Both build the layout and
 * data from the definition and request and prepare a document first; the preview goes through
 * prepareForUser, which adds the questions and the progress window, while the designer prepares
 * directly and drops the result.
 */
#include "listings/run/Windows.h"

#include "core/messages/Missatges.h"
#include "core/session/UFValors.h"
#include "platform/forms/Progress.h"
#include "platform/report/designer/DesignerWindow.h"
#include "platform/report/engine/Prepare.h"
#include "platform/report/preview/PreviewDialogs.h"
#include "platform/report/preview/PreviewWindow.h"

namespace listings {

report::Document prepareForUser(const report::Template& layout, report::Data& data, QWidget* owner)
{
    // Comes before the preparation, which needs the answers in the data.
    if (!report::askInputs(owner, layout, data))
        throw Abort();
    forms::Progress progress(QObject::tr("Procesando datos"), 0);
    return report::prepare(layout, data, [&progress](int) { return progress.advance(); });
}

void previewListing(db::Connection& db, const Definition& definition, const Request& request, QWidget* owner)
{
    report::Template layout = templateOf(definition);
    report::Data data = dataOf(db, request);
    report::Document document = prepareForUser(layout, data, owner);
    // Moves the layout and data into the preview, so the document has to be prepared from them
    // first.
    report::showPreview(std::move(document), owner,
                        {.editable = FValors.PreviewEditable, .layout = std::move(layout), .data = std::move(data)});
}

void designListing(db::Connection& db, const Definition& definition, const Request& request, QWidget* owner,
                   const QString& question)
{
    report::Template layout = templateOf(definition);
    report::Data data = dataOf(db, request);
    report::prepare(layout, data);  // a listing that cannot run says so before the designer opens
    // The callback holds db and definition by reference, which works because exec() does not
    // return until the designer closes.
    report::DesignerWindow designer(
        std::move(layout), std::move(data),
        [&](const report::Template& changed) { storeTemplate(db, definition, changed); }, owner);
    designer.exec();
    if (designer.modified() && PreguntaSiNo(question))
        storeTemplate(db, definition, designer.layout());
}

}  // namespace listings
