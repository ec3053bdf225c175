// The statements a step of the program runs on its connection, with their values written in, so a
// benchmark can print them (TRAZA=1 in the environment) to hold its floor against them, or run
// them again as its floor: the program's own statements, compiled once, every row read.
#pragma once

#include "platform/db/database.h"
#include "platform/db/db_internal.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace traza {

inline int anota(unsigned, void *ctx, void *p, void *)
{
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
    if (sql && sqlite3_strnicmp(sql, "PRAGMA", 6) != 0)
        static_cast<std::vector<std::string> *>(ctx)->emplace_back(sql);
    sqlite3_free(sql);
    return 0;
}

// The statements paso runs on d, in order.
template <typename F> std::vector<std::string> sentencias(db::Database &d, F &&paso)
{
    std::vector<std::string> r;
    sqlite3 *h = db::DatabaseAccess::handle(d);
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, anota, &r);
    paso();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return r;
}

// The statements compiled on another connection (the floor's), to be run again as they were;
// cambios: texts put in place of others first (the program's document number by the floor's).
inline std::vector<sqlite3_stmt *> compila(sqlite3 *plano, const std::vector<std::string> &sentencias,
                                           const std::vector<std::pair<std::string, std::string>> &cambios = {})
{
    std::vector<sqlite3_stmt *> r;
    for (std::string t : sentencias) {
        for (const auto &[de, a] : cambios)
            for (size_t i = t.find(de); i != std::string::npos; i = t.find(de, i + a.size()))
                t.replace(i, de.size(), a);
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(plano, t.c_str(), -1, &st, nullptr) != SQLITE_OK)
            std::abort();
        r.push_back(st);
    }
    return r;
}

// How the rows are read: every column as text, or each in its stored type, as a program's typed
// reads take it (a real read as a number is never turned into text).
enum class Lectura { Texto, PorTipo };

inline void lee_columna(sqlite3_stmt *st, int c, Lectura lectura)
{
    if (lectura == Lectura::Texto) {
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        return;
    }
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
        break;
    case SQLITE_FLOAT:
        benchmark::DoNotOptimize(sqlite3_column_double(st, c));
        break;
    case SQLITE_NULL:
        break;
    default:
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
    }
}

// Each statement run to its end, every column of every row read.
inline void corre(const std::vector<sqlite3_stmt *> &sentencias, Lectura lectura = Lectura::Texto)
{
    for (sqlite3_stmt *st : sentencias) {
        const int columnas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < columnas; ++c)
                lee_columna(st, c, lectura);
        sqlite3_reset(st);
    }
}

inline void libera(std::vector<sqlite3_stmt *> &sentencias)
{
    for (sqlite3_stmt *st : sentencias)
        sqlite3_finalize(st);
    sentencias.clear();
}

// With TRAZA=1, the statements of one run of paso printed under its name (long texts cut).
template <typename F> void imprime(const char *nombre, db::Database &d, F &&paso)
{
    if (qEnvironmentVariableIntValue("TRAZA") != 1)
        return;
    const auto r = sentencias(d, paso);
    std::fprintf(stderr, "-- %s: %zu sentencias\n", nombre, r.size());
    for (const std::string &s : r)
        std::fprintf(stderr, "   %s\n", s.size() > 1500 ? (s.substr(0, 1500) + " ...").c_str() : s.c_str());
}

} // namespace traza
