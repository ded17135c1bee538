// The link wizards on the large generated project (500 modules) with 30 roller-shutter modules of
// type 71 added to this program's own copy: the link pass of a KX71 generation over the 30
// modules (300 links, the earlier group deleted first), the renaming pass through the module
// editor alone, the whole phase 4, and the save of a scenario of 200 ticked rows. Targets: the
// link pass under 1 s, the whole phase no more than the link pass plus the editor's pass; the
// scenario under 1 s.

#include "bench_program.h"

#include "links/module_lists.h"
#include "logic/scenario_generation.h"
#include "logic/shutter_generation.h"
#include "moduleeditor/editor_state.h"
#include "project/module_save.h"
#include "shell/module_search.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/project_db.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTapparelle = 30;
constexpr int kRigheScenario = 200;

std::vector<logic::ModuloOrdinato> ordine;

// The project of the size, with the shutter modules added once.
void apri(benchmark::State& state) {
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    if (!ordine.empty()) return;
    for (int k = 0; k < kTapparelle; ++k) {
        const QString code = QStringLiteral("%1").arg(0x7E00 + k, 4, 16, QLatin1Char('0')).toUpper() + QStringLiteral("71");
        store::SVUOTA_MODULO_NUOVO();
        store::MODULO_CORRENTE = code;
        store::TIPO_MODULO = QStringLiteral("71");
        store::ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
        if (!shell::TIPI_PUNTI_DEFAULT(store::TIPO_MODULO)) {
            state.SkipWithError("no layout for type 71");
            return;
        }
        const QString nome = QStringLiteral("Tapparella %1").arg(k + 1);
        store::NOME_MODULO = nome;
        for (int campo = 9; campo <= 16; ++campo) {
            const auto i = static_cast<size_t>(campo);
            if (store::TIPOLOGIA_PUNTI[i].isEmpty()) store::TIPOLOGIA_PUNTI[i] = QStringLiteral("RELE");
            store::NICK_PUNTI[i] = nome + QStringLiteral(" uscita %1").arg(campo - 8);
        }
        if (!project::AGGIUNGI_MODIFICA_MODULO(code)) {
            state.SkipWithError("a shutter module was not saved");
            return;
        }
        ordine.push_back({QStringLiteral("Cod  ") + code, nome});
    }
}

void nessunaRinomina(const QString&) {}

void BM_Kx71LinkPass(benchmark::State& state) {
    apri(state);
    int contatore = 0;
    for (auto _ : state) {
        logic::GenerazioneTapparelle g(QStringLiteral("TAPP_71"), ordine, 35, 1);
        if (!g.FASE4_ELABORA(nessunaRinomina)) state.SkipWithError("the generation was refused");
        contatore = g.CONTATORE_LINK;
    }
    state.counters["counter"] = contatore;
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM associazioni WHERE num_wizard = 'TA'"));
    state.counters["links_written"] = rs->Fields(QStringLiteral("n")).toString().toDouble();
}
BENCHMARK(BM_Kx71LinkPass)->Arg(500)->Unit(benchmark::kMillisecond);

// The editor's own part of phase 4: open and save each module, as the generation hands it over.
void BM_Kx71EditorPass(benchmark::State& state) {
    apri(state);
    for (auto _ : state) {
        for (const auto& m : ordine) {
            const QString code = m.codice.mid(5);
            store::MODULO_CORRENTE = code;
            store::TIPO_MODULO = code.mid(4, 2);
            shell::TIPO_MODULO_SCELTO = store::TIPO_MODULO;
            moduleeditor::MODO_TAPPARELLE = QStringLiteral("TAPPARELLE");
            // Each module's own names, as the generation hands them over: names left from another
            // module would be refused as duplicates and leave the editor open to the installer.
            moduleeditor::TAPPARELLE_NOMI.fill(QString());
            moduleeditor::TAPPARELLE_NOMI_2.fill(QString());
            moduleeditor::TAPPARELLE_NOMI[1] = m.nome + QStringLiteral(" Sale");
            moduleeditor::TAPPARELLE_NOMI[2] = m.nome + QStringLiteral(" Scende");
            moduleeditor::TAPPARELLE_NOMI_2[1] = QStringLiteral("Comando ") + m.nome + QStringLiteral(" sale");
            moduleeditor::TAPPARELLE_NOMI_2[2] = QStringLiteral("Comando ") + m.nome + QStringLiteral(" scende");
            logic::RINOMINA_CON_EDITORE(code);
        }
    }
}
BENCHMARK(BM_Kx71EditorPass)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_Kx71WholePhase(benchmark::State& state) {
    apri(state);
    for (auto _ : state) {
        logic::GenerazioneTapparelle g(QStringLiteral("TAPP_71"), ordine, 35, 1);
        if (!g.FASE4_ELABORA()) state.SkipWithError("the generation was refused");
    }
}
BENCHMARK(BM_Kx71WholePhase)->Arg(500)->Unit(benchmark::kMillisecond);

// A scenario of 200 ticked outputs saved again under its number: its links deleted and written.
void BM_ScenarioSave200(benchmark::State& state) {
    apri(state);
    links::MODO_WIZARD = QStringLiteral("SCENARI");
    links::ELENCO_MODULI_SCENARI(links::MODO_WIZARD);
    logic::RigheScenario righe(links::MODULI_SCENARI.size());
    int spuntate = 0;
    for (size_t i = 1; i < righe.size() && spuntate < kRigheScenario; ++i) {
        if (links::MODULI_SCENARI[i][4] == QLatin1String("I_VIRT")) continue;
        righe[i] = {true, false, QStringLiteral("2"), QStringLiteral("60"), QStringLiteral("200")};
        ++spuntate;
    }
    if (spuntate < kRigheScenario) state.SkipWithError("not enough outputs to tick");
    // The generated project names every output: the first ticked module's last one is freed to
    // host the scenario.
    for (size_t i = 1; i < righe.size(); ++i) {
        if (!righe[i].on) continue;
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '' WHERE codice = ? AND campo = '16'"),
                                   {links::MODULI_SCENARI[i][2]});
        break;
    }
    logic::OggettoScenario oggetto;
    const auto primo = logic::SALVA_SCENARIO(links::MODO_WIZARD, QStringLiteral("Tutto acceso"), oggetto, links::MODULI_SCENARI, righe);
    if (primo != logic::EsitoScenario::Salvato) state.SkipWithError("the scenario was not saved");
    for (auto _ : state) {
        if (logic::SALVA_SCENARIO(links::MODO_WIZARD, QStringLiteral("Tutto acceso"), oggetto, links::MODULI_SCENARI, righe) !=
            logic::EsitoScenario::Salvato)
            state.SkipWithError("the scenario was not saved");
    }
    state.counters["rows"] = spuntate;
}
BENCHMARK(BM_ScenarioSave200)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, store::CHIUDI_DATABASE); }
