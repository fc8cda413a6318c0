#include "agenda/window/UCitacions.h"
#include "app/window/UPrincipal.h"
#include "chart/workspace/UGestio_Visites.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "platform/base/Files.h"
#include "support/Bench.h"
#include "support/LoggingIn.h"
#include "support/Startup.h"

#include <QPixmapCache>
#include <QProcess>

#include <malloc.h>

namespace {

/// The memory that this process holds, in KiB, after handing what it has freed back to the system. The style's
/// pixmaps are left out: Qt keeps up to 10 MiB of them, and new windows fill that before they reuse any.
qint64 residentKiB()
{
    QPixmapCache::clear();
    malloc_trim(0);
    for (const QByteArray& line : readFile("/proc/self/status").split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

/// What the program's own allocations hold, in KiB: the blocks of the heap in use, without what the allocator keeps
/// free in between. The engine's buffers and Qt's pixmaps are not among them.
qint64 heapInUseKiB()
{
    QPixmapCache::clear();
    const struct mallinfo2 heap = mallinfo2();
    return qint64((heap.uordblks + heap.hblkhd) / 1024);
}

QString mebibytes(qint64 kib)
{
    return QString::number(double(kib) / 1024, 'f', 1) + " MiB";
}

/// From starting the program to its login dialog painted, on the sample's installation. The program ends there.
void StartToTheLoginDialog(benchmark::State& state)
{
    const BenchClinic clinic;
    const QByteArray said = timeToWindowShown(state, installProgram("ambrela"), {}, "FPasswordNS");
    state.SetLabel(("program at " + mebibytes(said.mid(6).toLongLong())).toStdString());
}
BENCHMARK(StartToTheLoginDialog)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

/// The main window after the dentist's login, from which the windows are opened by their menu entries as a user
/// would: the agenda, the visits with today's visit of the patient who has had hundreds, and the front desk on that
/// patient.
class Workstation {
public:
    explicit Workstation(BenchClinic& clinic)
        : m_cita(clinic
                     .value("select first 1 citregistre from s_citacions where citdata = current_date "
                            "and citestat = '0' and citacumulada = '0' and modregistre = 1 order by cithora")
                     .toInt())
    {
        clinic.db.execute("update s_citacions set pacregistre = 100 where citregistre = :c", {{"c", m_cita}});
        expectLogin("DOCTOR1", "muestra");
        m_main.resize(1280, 720);
        showWindow(m_main);
        if (!m_main.FormShow())
            throw std::runtime_error("the dentist could not log in");
        settle();
    }

    void openAgenda() { click(m_main, "ActionCitacions1"); }

    void openVisit()
    {
        click(m_main, "Novavisita1");
        auto& visits = *FormulariObert<TFGestio_Visites>();
        visits.SBGenera_VisitaClick(m_cita);
        if (!visits.openVisit())
            throw std::runtime_error("the visit did not open");
    }

    void openFrontDesk()
    {
        click(m_main, "ActionFacturacio1");
        FormulariObert<TFGestio_Economica>()->MuestraDatosPaciente(100);
    }

    template <class Form>
    void close()
    {
        if (auto* visits = dynamic_cast<TFGestio_Visites*>(FormulariObert<Form>()); visits && visits->openVisit())
            visits->SBCancelVisitaClick();
        FormulariObert<Form>()->close();
        settle();
        if (FormulariObert<Form>())
            throw std::runtime_error("a window stayed open");
    }

    /// Opens and closes each of the three windows once.
    void cycle()
    {
        openAgenda();
        settle();
        close<TFCitacions>();
        openVisit();
        settle();
        close<TFGestio_Visites>();
        openFrontDesk();
        settle();
        close<TFGestio_Economica>();
    }

private:
    int m_cita;
    TFPrincipal m_main;
};

/// Opening the agenda, a visit and the front desk from the menu, one after the other; the label is the memory that
/// the program then holds.
void OpenTheAgendaAVisitAndTheFrontDesk(benchmark::State& state)
{
    BenchClinic clinic;
    Workstation workstation(clinic);
    qint64 resident = 0;
    measure(
        state,
        [&] {
            workstation.openAgenda();
            workstation.openVisit();
            workstation.openFrontDesk();
        },
        [&] {
            if (FormulariObert<TFCitacions>()) {
                workstation.close<TFCitacions>();
                workstation.close<TFGestio_Visites>();
                workstation.close<TFGestio_Economica>();
            }
        });
    resident = residentKiB();
    state.SetLabel(("all open at " + mebibytes(resident)).toStdString());
    state.counters["MiB"] = double(resident) / 1024;
}
CLINIC_BENCHMARK(OpenTheAgendaAVisitAndTheFrontDesk);

/// Opening and closing each of the three windows, a hundred times after the first hundred, which fill the caches of
/// the engine, the statements and the fonts; the label is what the program holds after that beyond what it held
/// before: the heap's blocks in use, which free memory kept by the allocator does not swell, and the resident size.
void OpenAndCloseEachAHundredTimes(benchmark::State& state)
{
    BenchClinic clinic;
    Workstation workstation(clinic);
    for (int round = 0; round < 100; ++round)
        workstation.cycle();
    const qint64 heapBefore = heapInUseKiB();
    const qint64 before = residentKiB();
    measure(state, [&] { workstation.cycle(); });
    const qint64 heap = heapInUseKiB() - heapBefore;
    const qint64 growth = residentKiB() - before;
    state.SetLabel(
        ("heap in use grew by " + QString::number(heap) + " KiB, resident by " + QString::number(growth) + " KiB")
            .toStdString());
    state.counters["grew KiB"] = double(growth);
    state.counters["heap KiB"] = double(heap);
}
BENCHMARK(OpenAndCloseEachAHundredTimes)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
