#pragma once
// A real project for the cloning tests: two template modules of one base (a relay module and a
// dimmer) saved through the module store, an outside keypad and relay, the gateway's channels,
// three zones, and links among them made through the link store.

#include "buslink/frame.h"
#include "linkeditor/editor_state.h"
#include "links/gateway_channels.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/zones.h"
#include "project/module_save.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace clonatest {

// Every table of the file, rows in stored order: what "the file as it was" is compared on.
inline QMap<QString, QStringList> tabelle(const QString& path) { return testsupport::tablesOf(path); }

// The 8 characters typed for a new module: its code and its check code.
inline QString digitato(const QString& codice) { return codice + buslink::CODICE_CONTROLLO_SERIALE(codice); }

class ProgettoClone : public ::testing::Test {
protected:
    static constexpr const char* kRele = "0A0111";     // template, relay module
    static constexpr const char* kDimmer = "0A0205";   // template, dimmer
    static constexpr const char* kTastiera = "0B0111"; // outside the set
    static constexpr const char* kFuori = "0C0111";    // outside, links only with outside modules

    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        file = apri();
        links::CONTROLLA_PRESENZA_VGW();
        // Zones not numbered 1 to n in list order: the zone "Camera 003" has ID 3.
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO zone (ID, nome, num, ris2, ris3) VALUES (2, 'Cucina', '001', '', ''), "
                                                  "(3, 'Camera', '003', '', ''), (5, 'Bagno', '004', '', '')"));
        links::CARICA_ARRAY_ZONE();
        modulo(kRele, QStringLiteral("Luci camera"), QStringLiteral("Camera tipo"), 12, true);
        modulo(kDimmer, QStringLiteral("Dimmer camera"), QStringLiteral("Camera tipo"), 10, false);
        modulo(kTastiera, QStringLiteral("Tastiera ingresso"), QString(), 12, false);
        modulo(kFuori, QStringLiteral("Rele scale"), QString(), 12, false);
    }
    void TearDown() override { testsupport::resetRunState(); }
    // The open project; the window tests open it from the start window.
    virtual QString apri() { return testsupport::openNewProject(QStringLiteral("Casa")); }

    // A module saved through the store: inputs 1 to 8 then outputs; every third name left empty.
    void modulo(const QString& codice, const QString& nome, const QString& base, int punti, bool logica) {
        store::AZZERA_MODULO_IN_MODIFICA();
        store::MODULO_CORRENTE = codice;
        store::ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
        store::NUMERO_PUNTI = punti;
        for (int j = 1; j <= punti; ++j) {
            const auto k = static_cast<size_t>(j);
            store::CODICE_PUNTI[k] = codice;
            store::CAMPO_PUNTI[k] = QString::number(j);
            store::NUMERO_FILO_PUNTI[k] = QString::number(j <= 8 ? j : j - 8);
            store::TIPOLOGIA_PUNTI[k] = j <= 8 ? QStringLiteral("INPUT") : QStringLiteral("RELE");
            store::ING_PUNTI[k] = j <= 8 ? QStringLiteral("P") : QString();
            store::RIS_PUNTI[k] = QStringLiteral("V");
            store::NICK_PUNTI[k] = j % 3 == 0 ? QString() : nome + QStringLiteral(" p") + QString::number(j);
            store::TESTO_PUNTI[k] = QStringLiteral("nota %1").arg(j);
            store::S1_PUNTI[k] = QStringLiteral(" 11C0");
        }
        for (int k = 1; k <= 6; ++k) store::SET_MODULO[static_cast<size_t>(k)] = QStringLiteral("  %1A%2").arg(k).arg(k - 1);
        store::MODO1_MODULO = QStringLiteral("G");
        store::MODO2_MODULO = QStringLiteral("010101010101");
        store::SIC_MODULO = QStringLiteral("S");
        store::MODO5_MODULO = base;
        store::NOME_MODULO = nome;
        if (logica) {
            store::GRUPPI_LOGICA[1] = QStringLiteral("3");
            store::AZIONE_LOGICA[1] = QStringLiteral("00000000000000001");
            store::NOME_LOGICA[1] = QStringLiteral("Notte");
            store::GRUPPI_LOGICA[2] = QStringLiteral("1");
            store::AZIONE_LOGICA[2] = QStringLiteral("00000000000000000");
        }
        ASSERT_TRUE(project::AGGIUNGI_MODIFICA_MODULO(codice));
    }

    // A link made by the link store, from point `in` of `tx` to output `out` of `rx`.
    static void collega(const QString& rx, int out, const QString& tx, int in, const QString& modo = QStringLiteral("100000001"),
                        const QString& nomeVocale = QString()) {
        links::azzera_per_link();
        links::LINK_IDENTIFICATIVO_RX = rx + QLatin1Char('/') + QString::number(out);
        links::LINK_OUT_RX = QString::number(out);
        links::LINK_IDENTIFICATIVO_TX = tx + QLatin1Char('/') + QString::number(in);
        links::LINK_IN_TX = QString::number(in);
        links::LINK_OPZIONE = QStringLiteral("P");
        links::LINK_MODO = modo;
        links::LINK_ON = QStringLiteral("200");
        links::LINK_OFF = QStringLiteral("20");
        links::LINK_TEMPO_ON1 = QStringLiteral("1");
        links::LINK_TEMPO_ON2 = QStringLiteral("44");
        links::LINK_NOME_VOCALE = nomeVocale;
        links::LINK_NUM_WIZARD.clear();
        QString w = QStringLiteral("0");
        QString o = QStringLiteral("0");
        links::AGGIUNGI_LINK(w, o);
    }

    // The links of the test's project: among the templates, from outside, from a gateway channel,
    // an RGB output's three rows, from a template to an outside relay, and one among outside
    // modules only.
    void collegamenti() {
        collega(kDimmer, 1, kRele, 1, QStringLiteral("100000001"), QStringLiteral("Luce soffitto"));
        collega(kRele, 1, kTastiera, 2);
        collega(kRele, 2, QStringLiteral("FFFEFF"), 7);
        collega(kRele, 3, kTastiera, 4);
        collega(kRele, 4, kTastiera, 4);
        collega(kRele, 5, kTastiera, 4);
        collega(kFuori, 1, kRele, 2);
        collega(kFuori, 2, kTastiera, 1);
    }

    QStringList righe(const QString& sql, const platform::Bindings& v = {}) { return testsupport::queryRows(file, sql, v); }

    QString file;
    testsupport::DialogRecorder dialogs;
};

} // namespace clonatest
