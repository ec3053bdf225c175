// A measurement of the program beside its plain-SQLite floor: both run in turns within each
// iteration (which goes first alternates), so a load that comes and goes weighs on both alike;
// the reporter keeps each pair and prints them side by side with their ratio at the end.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>

// The process's CPU time, so a machine busy with other work does not weigh on the pair.
struct RelojCpu {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<RelojCpu>;
    static constexpr bool is_steady = true;
    static time_point now()
    {
        timespec t {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return time_point(duration(qint64(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

// The pair, with repone run before each side and entre after each iteration, neither of them
// timed: for paths that use up their data (a run that invoices every pending note) or that need
// the next iteration set up.
template <typename P, typename S, typename R, typename E>
void mide_par_con(benchmark::State &state, P &&programa, S &&suelo, R &&repone, E &&entre)
{
    using Reloj = RelojCpu;
    double tp = 0, ts = 0;
    long long k = 0;
    for (auto _ : state) {
        const bool suelo_primero = k % 2 == 0;
        for (int lado = 0; lado < 2; ++lado) {
            const bool es_suelo = (lado == 0) == suelo_primero;
            repone();
            const auto t0 = Reloj::now();
            if (es_suelo)
                suelo(k);
            else
                programa(k);
            (es_suelo ? ts : tp) += std::chrono::duration<double, std::micro>(Reloj::now() - t0).count();
        }
        entre(k);
        ++k;
    }
    state.counters["programa_us"] = tp / double(k);
    state.counters["suelo_us"] = ts / double(k);
    state.counters["razon"] = ts > 0 ? tp / ts : 0;
}

template <typename P, typename S, typename R>
void mide_par_repuesto(benchmark::State &state, P &&programa, S &&suelo, R &&repone)
{
    mide_par_con(state, programa, suelo, repone, [](long long) {});
}

// entre: work between two iterations that neither side is timed for (setting the next one up).
template <typename P, typename S, typename E>
void mide_par(benchmark::State &state, P &&programa, S &&suelo, E &&entre)
{
    mide_par_con(state, programa, suelo, [] {}, entre);
}

template <typename P, typename S>
void mide_par(benchmark::State &state, P &&programa, S &&suelo)
{
    mide_par_con(state, programa, suelo, [] {}, [](long long) {});
}

class InformePares : public benchmark::ConsoleReporter {
public:
    InformePares() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With repetitions (--benchmark_repetitions=5) the median stands for the measurement.
        for (const Run &r : runs) {
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!mediana && r.run_type != Run::RT_Iteration)
                continue;
            const auto p = r.counters.find("programa_us"), s = r.counters.find("suelo_us");
            if (p == r.counters.end() || s == r.counters.end())
                continue;
            auto &fila = pares[r.run_name.function_name];
            if (mediana || !fila.mediana)
                fila = {p->second.value, s->second.value, mediana};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void imprime() const
    {
        std::printf("\n%-28s %14s %14s %8s\n", "medida", "programa (us)", "suelo (us)", "razon");
        for (const auto &[nombre, par] : pares)
            std::printf("%-28s %14.1f %14.1f %7.2fx\n", nombre.c_str() + 3, par.programa, par.suelo,
                        par.suelo > 0 ? par.programa / par.suelo : 0.0);
    }
    struct Par {
        double programa = 0, suelo = 0;
        bool mediana = false;
    };
    std::map<std::string, Par> pares;   // microseconds
};

// Runs the benchmarks asked for with the settings in a temporary folder, then prints the pairs.
inline void corre_pares(int &argc, char **argv)
{
    QTemporaryDir ajustes;
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    InformePares informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    informe.imprime();
    benchmark::Shutdown();
}

// A measurement of real time and its floor, by the names they were registered with.
struct MedidaMs {
    const char *medida, *capa, *suelo;
};

// The console report, keeping each run's CPU time in milliseconds for the summary.
class InformeMs : public benchmark::ConsoleReporter {
public:
    InformeMs() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    std::map<std::string, double> ms;
    bool tiempo_real = false;   // wall time kept instead, for paths as the user meets them
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (!r.error_occurred)
                ms[r.benchmark_name()] = (tiempo_real ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime()) * 1000.0 /
                                         benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    // Each measurement that ran beside its floor, with the ratio; columna heads the program's times.
    void imprime(std::span<const MedidaMs> medidas, const char *columna) const
    {
        std::printf("\n%-24s %14s %14s %10s\n", "Medida", columna, "Suelo (ms)", "Ratio");
        for (const MedidaMs &p : medidas) {
            const auto c = ms.find(p.capa), s = ms.find(p.suelo);
            if (c == ms.end() || s == ms.end())
                continue;
            std::printf("%s %14.3f %14.3f %9.1fx\n", QString::fromUtf8(p.medida).leftJustified(24).toUtf8().constData(), c->second,
                        s->second, s->second > 0 ? c->second / s->second : 0.0);
        }
    }
};

// corre_pares under an offscreen application of type App (QApplication for the paths that measure
// fonts or print); cierra frees the run's windows and connections while the application stands.
template <typename App>
int corre_pares_app(int argc, char **argv, const std::function<void()> &cierra = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    corre_pares(argc, argv);
    if (cierra)
        cierra();
    return 0;
}
