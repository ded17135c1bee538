#pragma once
// A code library and a project with infrared emitters, for the assignment and upload tests: the
// library file laid out as the library's own table, the project opened as the program opens it.

#include "infrared/ir_library.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "store/project_db.h"

#include <QDir>
#include <QString>

#include <vector>

namespace irtest {

// One library row: brand, model, type code, function text as stored, value, name; its code's
// texts are made from its ID so that every row's code is told apart.
struct Libro {
    qint64 id;
    QString marca, modello, tipo, attivita, valore, nome;
    int campi = 8;  // element fields set (SEQ5 on)
};

// The 24 texts of a code with `campi` element fields, every text hexadecimal and marked by `id`.
inline infrared::CODICE_IR codice(qint64 id, int campi) {
    infrared::CODICE_IR c;
    const QString segno = QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
    c[0] = QStringLiteral("0000375400170045");
    c[1] = QStringLiteral("000000000000") + segno;
    c[2] = QStringLiteral("0016004307080000");
    c[3] = QStringLiteral("00000000") + segno + QStringLiteral("    ");
    for (int k = 0; k < campi && k < 20; ++k)
        c[size_t(4 + k)] = (segno + QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0')) + QStringLiteral("8081929A8081929A8081929A80"));
    return c;
}

inline void creaLibreria(const std::vector<Libro>& righe, const QString& file = infrared::FILE_LIBRERIA()) {
    QDir().mkpath(platform::datiDir());
    platform::Database db;
    db.CreateDatabase(file);
    QString sql = QStringLiteral("Create TABLE ACQUISIZIONI(ID LONG NOT NULL, MARCA char(30), MODELLO char(30)"
                                 ", TIPO char(2), ATTIVITA char(30), VALORE char(5), NOME char(30)"
                                 ", SEQ1 char(16), SEQ2 char(16), SEQ3 char(16), SEQ4 char(16)");
    for (int i = 5; i <= 24; ++i) sql += QStringLiteral(", SEQ%1 char(32)").arg(i);
    db.Execute(sql + QLatin1Char(')'));
    for (const Libro& r : righe) {
        QString ins = QStringLiteral("INSERT INTO ACQUISIZIONI (ID, MARCA, MODELLO, TIPO, ATTIVITA, VALORE, NOME");
        QString segni = QStringLiteral("?, ?, ?, ?, ?, ?, ?");
        platform::Bindings v = {r.id, r.marca, r.modello, r.tipo, r.attivita, r.valore, r.nome};
        const auto c = codice(r.id, r.campi);
        for (int s = 1; s <= 24; ++s) {
            ins += QStringLiteral(", SEQ%1").arg(s);
            segni += QStringLiteral(", ?");
            v.push_back(c[size_t(s - 1)]);
        }
        db.Execute(ins + QStringLiteral(") VALUES (") + segni + QLatin1Char(')'), v);
    }
}

// A module row of the open project (its settings row only: enough for the emitter list).
inline void modulo(qint64 id, const QString& codice, const QString& nome) {
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, codice, nome) VALUES (?, ?, ?)"), {id, codice, nome});
}

// One library row as the assignment window loads it into CODICI_LIBRERIA.
inline infrared::RigaCodici rigaCaricata(const Libro& r) {
    infrared::RigaCodici c;
    c[1] = QString::number(r.id);
    c[2] = r.marca;
    c[3] = r.modello;
    c[4] = r.nome;
    c[5] = r.attivita;
    c[6] = r.valore;
    const auto cod = codice(r.id, r.campi);
    for (size_t s = 0; s < 24; ++s) c[7 + s] = cod[s];
    c[31] = r.tipo;
    return c;
}

inline void carica(const std::vector<Libro>& righe) {
    infrared::CODICI_LIBRERIA.clear();
    infrared::CODICI_LIBRERIA.resize(righe.size() + 1);
    infrared::CODICI_LIBRERIA[0][0] = QString::number(righe.size());
    for (size_t k = 0; k < righe.size(); ++k) infrared::CODICI_LIBRERIA[k + 1] = rigaCaricata(righe[k]);
}

} // namespace irtest
