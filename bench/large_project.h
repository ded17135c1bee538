#pragma once
// A large project for the benchmarks: `moduli` modules of `punti` points each (16 unless given;
// points 9 and up are outputs) (with their settings
// and logic rows), `link` links, `parole` words of the project's own vocabulary and a base
// vocabulary pack of as many words in the data folder. The project is made as a new one and
// opened once in place, so that it has the layout every open leaves.

#include "platform/database.h"
#include "platform/paths.h"
#include "store/project_db.h"
#include "store/project_files.h"
#include "store/project_open.h"
#include "support/base_pack.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace benchsupport {

inline QString creaProgettoGrande(const QString& nome, int moduli, int link, int parole, int punti = 16) {
    QDir().mkpath(platform::progettiDir());
    QDir().mkpath(platform::datiDir());
    store::NOME_PROGETTO = nome;
    if (!store::CREO_PROGETTO_NUOVO2()) throw std::runtime_error("project not created");
    store::APRI_DATABASE(QString());
    platform::Database& db = store::DB_PROGETTO;
    db.Transaction([&] {
        int id = 0;
        for (int m = 1; m <= moduli; ++m) {
            const QString codice = QStringLiteral("%1%2").arg(0x5100 + m, 4, 16, QLatin1Char('0')).arg(QStringLiteral("0A")).toUpper();
            db.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, Modificato, SET1, SET2, nome) VALUES (?, ?, 'Pg', '  1A0', '  2A1', ?)"),
                       {m, codice, QStringLiteral("Modulo dell'ingresso %1").arg(m)});
            db.Execute(QStringLiteral("INSERT INTO logiche_HW (ID, Codice, ANDOR) VALUES (?, ?, '00000000')"), {m, codice});
            for (int p = 1; p <= punti; ++p)
                db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, Usc, S1, nick) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 'P', 'R', '  0C0', ?)"),
                           {++id, m, codice, QString::number(p), QString::number(p <= 16 ? p : p - 8),
                            punti > 16 && p > 8 ? QStringLiteral("RELE") : QStringLiteral("INPUT"),
                            QStringLiteral("Luce %1.%2").arg(m).arg(p)});
        }
        for (int l = 1; l <= link; ++l) {
            const int rx = 1 + l % moduli, tx = 1 + (l * 7) % moduli;
            db.Execute(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, "
                                      "modo_, on_, off_, tempo_on1, tempo_on2, PROG1, PROG2) VALUES (?, 'Pg', ?, ?, ?, ?, '01', "
                                      "'000000000', '255', '000', '000', '010', ?, ?)"),
                       {l, QStringLiteral("%1/%2").arg(0x5100 + rx, 4, 16).toUpper() + QStringLiteral("0A"), QString::number(l % 16),
                        QStringLiteral("%1/%2").arg(0x5100 + tx, 4, 16).toUpper() + QStringLiteral("0A"), QString::number(l % 16),
                        QStringLiteral("5101AB0C5102000A0000000000FF0000000000"), QString()});
        }
        // Half of the project's words customise base words, the other half are its own.
        for (int w = 1; w <= parole; ++w) {
            const bool personale = w % 2 == 0;
            db.Execute(QStringLiteral("INSERT INTO VOCABOLARIO VALUES (?, ?, 'luogo', ?, '', '', '', '')"),
                       {personale ? 0 : w, personale ? QStringLiteral("stanza %1").arg(w) : QStringLiteral("parola%1").arg(w),
                        QStringLiteral("oggetto")});
        }
    });
    store::CHIUDI_DATABASE();

    std::vector<QStringList> pacco;
    pacco.reserve(static_cast<size_t>(parole));
    for (int w = 1; w <= parole; ++w) pacco.push_back({QString::number(w), QStringLiteral("parola%1").arg(w), QStringLiteral("luogo")});
    testsupport::writeBasePack(pacco);
    return store::CARTELLA_PROGETTO + QLatin1Char('/') + nome + QStringLiteral(".KRJ");
}

} // namespace benchsupport
