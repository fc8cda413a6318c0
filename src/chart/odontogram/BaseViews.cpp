/*
 * Turns a budget's stored choice into the list of pictures to lay under its lines. The empty views
 * are built without the database; the other two lay the patient's situation over an empty adult
 * mouth. Order in the list matters, as the chart paints from first to last.
 */
#include "chart/odontogram/BaseViews.h"

#include "chart/odontogram/ToothArt.h"
#include "chart/teeth/Teeth.h"

namespace chart {

BaseView baseViewOf(int stored)
{
    return stored >= 1 && stored <= 3 ? BaseView(stored) : BaseView::Current;
}

std::vector<LaidPicture> emptyMouth(bool child)
{
    std::vector<LaidPicture> laid;
    if (!child) {
        for (const int tooth : permanentTeeth())
            laid.push_back({pictures::Definitive, tooth});
        return laid;
    }
    // Milk teeth are listed under their permanent number: 14 gets the Deciduous picture, while 16,
    // whose last digit is above 5, gets Absent.
    for (const int tooth : permanentTeeth())
        if (tooth % 10 <= 5)
            laid.push_back({pictures::Deciduous, tooth});
    for (const int tooth : permanentTeeth())
        if (tooth % 10 > 5)
            laid.push_back({pictures::Absent, tooth});
    return laid;
}

std::vector<LaidPicture> statesOnly(const std::vector<LaidPicture>& pictures)
{
    std::vector<LaidPicture> states;
    for (const LaidPicture& laid : pictures)
        if (laid.picture >= pictures::Deciduous && laid.picture <= pictures::Definitive)
            states.push_back(laid);
    return states;
}

std::vector<LaidPicture> baseViewPictures(db::Connection& db, int patient, QDate date, BaseView view)
{
    switch (view) {
    case BaseView::EmptyAdult: return emptyMouth(false);
    case BaseView::EmptyChild: return emptyMouth(true);
    case BaseView::Current:
    case BaseView::CurrentStates: break;
    }
    std::vector<LaidPicture> laid = emptyMouth(false);
    const std::vector<LaidPicture> situation = situationAt(db, patient, date);
    laid.insert(laid.end(), situation.begin(), situation.end());
    // Filtering after the merge keeps the empty mouth's definitive teeth under the patient's
    // recorded states.
    return view == BaseView::CurrentStates ? statesOnly(laid) : laid;
}

}  // namespace chart
