#include "agenda/window/UCitacions.h"
#include "app/window/UPrincipal.h"
#include "chart/workspace/UGestio_Visites.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "patients/store/UFGestorDocumental.h"
#include "patients/store/UfrImatges.h"
#include "platform/base/Files.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "support/Bench.h"
#include "support/LoggingIn.h"
#include "support/Startup.h"

#include <QPixmapCache>
#include <QProcess>

#include <malloc.h>
#include <unistd.h>

namespace {

/// The memory that this process holds, in KiB, after handing what it has freed back to the system. The style's
/// pixmaps are left out: Qt keeps up to 10 MiB of them, and new windows fill that before they reuse any.
qint64 residentKiB()
{
    QPixmapCache::clear();
    malloc_trim(0);
    // The second of statm's figures is the resident size, in pages.
    const qint64 pages = readFile("/proc/self/statm").split(' ').value(1).toLongLong();
    return pages * sysconf(_SC_PAGESIZE) / 1024;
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
/// would: the agenda; the visits with today's visit of the patient who has had hundreds, its questionnaires' page in
/// front showing the latest one filled in; the front desk on that patient; and the document manager on that patient's
/// photographs.
class Workstation {
public:
    explicit Workstation(BenchClinic& clinic)
        : m_cita(clinic
                     .value("select first 1 citregistre from s_citacions where citdata = current_date "
                            "and citestat = '0' and citacumulada = '0' and modregistre = 1 order by cithora")
                     .toInt()),
          m_questionnaire(clinic.db.selectRow("select first 1 id_cuestionari, id_encuesta from cs_encuestas "
                                              "where pacregistre = 100 order by fecha desc, id_encuesta desc")),
          m_photographs(clinic
                            .value("select first 1 f.minregistre from imatges_miniatures f "
                                   "where f.pacregistre = 100 and f.tipus = -1 and f.pare <> 0 "
                                   "order by (select count(*) from imatges_miniatures i "
                                   "where i.pare = f.minregistre and i.tipus = 0) desc")
                            .toInt())
    {
        if (!m_questionnaire || m_photographs == 0)
            throw std::runtime_error("the regular patient has no questionnaire or no pictures");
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
        click(visits, "tsPlantillas");
        // The history has a questionnaires' frame of its own.
        auto& questionnaires = *find(visits, "tsPlantillas").findChild<TfrZezozudadaruz*>();
        if (!questionnaires.tree().locate(
                {{"ID_CUESTIONARI", m_questionnaire[0]}, {"ID_ENCUESTA", m_questionnaire[1]}}))
            throw std::runtime_error("the questionnaire is not in the visit's tree");
        settle();
        if (!questionnaires.page().isVisible() || questionnaires.page().items().isEmpty())
            throw std::runtime_error("the questionnaire is not shown");
    }

    void openFrontDesk()
    {
        click(m_main, "ActionFacturacio1");
        FormulariObert<TFGestio_Economica>()->MuestraDatosPaciente(100);
    }

    void openStore()
    {
        click(m_main, "AGestorDocumental1");
        auto& manager = *FormulariObert<TFGestorDocumental>();
        manager.MostraPacient(100);
        manager.store().Carpeta = m_photographs;
        manager.store().Refrescar();
        settle();
        if (manager.store().grid().model()->rowCount() < 10)
            throw std::runtime_error("the photographs are not shown");
    }

    void openAll()
    {
        openAgenda();
        openVisit();
        openFrontDesk();
        openStore();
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

    void closeAll()
    {
        close<TFCitacions>();
        close<TFGestio_Visites>();
        close<TFGestio_Economica>();
        close<TFGestorDocumental>();
    }

    /// Opens and closes each of the four windows once.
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
        openStore();
        settle();
        close<TFGestorDocumental>();
    }

private:
    int m_cita;
    db::Row m_questionnaire;
    int m_photographs;
    TFPrincipal m_main;
};

/// Opening the agenda, a visit with a questionnaire, the front desk and the document manager from the menu, one
/// after the other; the label and the counter are the memory that the program then holds.
void OpenTheAgendaAVisitTheFrontDeskAndTheStore(benchmark::State& state)
{
    BenchClinic clinic;
    Workstation workstation(clinic);
    bool open = false;
    measure(
        state,
        [&] {
            workstation.openAll();
            open = true;
        },
        [&] {
            if (open)
                workstation.closeAll();
        });
    const qint64 resident = residentKiB();
    state.SetLabel(("all open at " + mebibytes(resident)).toStdString());
    state.counters["MiB"] = double(resident) / 1024;
}
CLINIC_BENCHMARK(OpenTheAgendaAVisitTheFrontDeskAndTheStore);

/// The growth over a run of rounds: the rise of the line that fits the samples best, which the ups and downs of
/// single samples do not tip.
double fittedGrowth(const std::vector<std::pair<int, qint64>>& samples)
{
    double rounds = 0, sizes = 0;
    for (const auto& [round, size] : samples) {
        rounds += round;
        sizes += double(size);
    }
    const double n = double(samples.size());
    double covariance = 0, variance = 0;
    for (const auto& [round, size] : samples) {
        covariance += (round - rounds / n) * (double(size) - sizes / n);
        variance += (round - rounds / n) * (round - rounds / n);
    }
    return variance > 0 ? covariance / variance * (samples.back().first - samples.front().first) : 0;
}

/// Opening and closing each of the four windows a hundred times; the label and the counters are what the program
/// holds after those hundred rounds beyond what it held before them, once a hundred rounds have filled the caches of
/// the engine (4,096 pages), the statements, the fonts and the toolkit's own tables: the resident size, and the heap's
/// blocks in use, which free memory kept by the allocator does not swell. Both are sampled every ten rounds and the
/// growth is that of the line fitted to the samples.
void OpenAndCloseThemAHundredTimes(benchmark::State& state)
{
    BenchClinic clinic;
    Workstation workstation(clinic);
    qint64 statements = 0;
    constexpr int warmUp = 100;
    std::vector<std::pair<int, qint64>> heap, resident;
    int round = 0;
    for (auto _ : state) {
        const qint64 before = DMArxius.FIBDades().statementCount();
        workstation.cycle();
        statements += DMArxius.FIBDades().statementCount() - before;
        if (++round >= warmUp && round % 10 == 0) {
            state.PauseTiming();
            heap.emplace_back(round, heapInUseKiB());
            resident.emplace_back(round, residentKiB());
            state.ResumeTiming();
        }
    }
    const double heapGrowth = fittedGrowth(heap);
    const double residentGrowth = fittedGrowth(resident);
    state.SetLabel(("from round " + QString::number(warmUp) + " to " + QString::number(round) +
                    " the heap in use grew by " + QString::number(heapGrowth, 'f', 0) + " KiB, the resident size by " +
                    QString::number(residentGrowth / 1024, 'f', 2) + " MiB")
                       .toStdString());
    state.counters["statements"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
    state.counters["grown MiB"] = residentGrowth / 1024;
    state.counters["heap KiB"] = heapGrowth;
}
BENCHMARK(OpenAndCloseThemAHundredTimes)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
