#include "monkey/project_checks.h"

#include "logic/logic_groups.h"
#include "moduleeditor/point_lists.h"
#include "moduleeditor/save_rules.h"
#include "platform/database.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/module_snapshot.h"
#include "support/project_fixture.h"

#include <QDirIterator>
#include <QSet>
#include <exception>
#include <map>
#include <set>

namespace monkey {

namespace {

// A comparator's measuring row and its level setter's row, told apart as the link editor tells
// them: the setter's row comes right after the measuring row, to the same receiving point.
const QString kPrima = QStringLiteral(
    "trim(giorno) = '004' AND substr(modo_, 2, 1) = '1' AND substr(modo_, 9, 1) <> 'R'");
const QString kSeconda = QStringLiteral("substr(modo_, 1, 9) = '01000000R' AND trim(giorno) = '003'");
// A climate function's reading row: the climate window's save writes its setting row, in the
// setter's layout, right after it to the same function point; the two are a pair as a
// comparator's are, and a deletion takes both.
const QString kLetturaClima = QStringLiteral("substr(modo_, 1, 9) = '01000000U' AND trim(giorno) = '006'");

// `condizione` on the row of alias `alias`.
QString su(const QString& alias, const QString& condizione) {
    return QString(condizione)
        .replace(QStringLiteral("giorno"), alias + QStringLiteral(".giorno"))
        .replace(QStringLiteral("modo_"), alias + QStringLiteral(".modo_"));
}

// The receiving point a link names ("module code/output number"), looked for among the live
// points.
const QString kUscitaMancante = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM nick n WHERE upper(n.codice) = upper(substr(a.identificativoRX, 1, 6)) "
    "AND upper(substr(n.codice, 5)) <> 'FF' "
    "AND CAST(n.campo AS INTEGER) = CAST(substr(a.identificativoRX, instr(a.identificativoRX, '/') + 1) AS INTEGER))");
// A commanding point is an event of its module (an input, a calculation point, a message, a
// gateway channel), numbered apart from the module's points: its module must be there (a touch
// pad is a module without points).
const QString kComandoMancante = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM nick n WHERE upper(n.codice) = upper(substr(a.identificativoTX, 1, 6)) "
    "AND upper(substr(n.codice, 5)) <> 'FF') "
    "AND NOT EXISTS (SELECT 1 FROM attive m WHERE upper(substr(m.Codice, 1, 6)) = upper(substr(a.identificativoTX, 1, 6))) "
    "AND upper(substr(a.identificativoTX, 1, 6)) <> 'FFFEFF'");

// A point row's field number: a whole number from 1, as every layout numbers its points.
const QString kCampoNumerato = QStringLiteral(
    "trim(coalesce(campo, '')) <> '' AND trim(campo) NOT GLOB '*[^0-9]*' AND 0 + trim(campo) >= 1");

// What a module of one type may hold, point by point: the kinds (nick.tipologia) and the input
// letters (nick.Ing) the program gives it, letters only on the inputs whose list offers them.
// Types no such routine lays out (the message modules' own editor, a module the program does not
// edit) are not known: their rows are not judged.
struct OffertaTipo {
    bool nota = false;
    std::map<int, QSet<QString>> tipologie;
    std::map<int, QSet<QString>> lettere;
};

// Taken from the program's own routines, so that the check and the editors cannot drift: the
// layout a new module of the type gets (the DALI window's for its gateway), the dimmer/RGB
// choice of the editor's options panel, and the editor's save of every input letter its lists
// offer, with the letters the output-function lists set from code (a variator output makes its
// input "V", "Nessuna" gives back "P"). Worked out in the shared module buffer, which is given
// back exactly as it was: a window may hold a module in it meanwhile.
OffertaTipo calcolaOfferta(const QString& tipo) {
    using namespace store;
    const ModuloInModifica prima = ModuloInModifica::attuale();
    OffertaTipo o;
    const QString codice = QStringLiteral("0000") + tipo;
    const auto disponi = [&] {
        MODULO_CORRENTE = codice;
        TIPO_MODULO = tipo;
        ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
        SVUOTA_MODULO_NUOVO();
        if (shell::TIPI_PUNTI_DEFAULT(tipo)) return true;
        if (tipo == QLatin1String("4E")) {
            shell::CARICA_PUNTI_64(QStringLiteral("DALI"));
            return true;
        }
        return false;
    };
    const auto raccogli = [&] {
        for (int i = 1; i <= NUMERO_PUNTI; ++i) {
            const auto k = static_cast<size_t>(i);
            o.tipologie[i] << TIPOLOGIA_PUNTI[k];
            if (o.lettere.count(i)) o.lettere[i] << ING_PUNTI[k];
        }
    };
    if (disponi()) {
        o.nota = true;
        const bool nuova = GENERAZIONE_MODULO == QLatin1String("NUO");
        // Letters are judged on the inputs whose list offers letters: elsewhere the editor keeps
        // the letter a module was stored with, whatever wrote it.
        for (int riga = 1; riga <= 8 && riga <= NUMERO_PUNTI; ++riga)
            for (const moduleeditor::Voce& v : moduleeditor::LISTA_INGRESSO(tipo, nuova, riga, QString()).voci)
                if (v.dato != moduleeditor::kNessunDato) o.lettere[riga];
        raccogli();
        for (const bool rgb : {false, true}) {
            disponi();
            shell::OpzioniEditor scelte;
            scelte.Option2 = rgb;
            shell::SCEGLI_RGB_DIMMER(tipo, scelte);
            raccogli();
        }
        disponi();
        const ModuloInModifica disposto = ModuloInModifica::attuale();
        const moduleeditor::ModuloCaricato caricato{codice, tipo, QStringLiteral("NUOVO_MODULO")};
        for (int riga = 1; riga <= 8; ++riga) {
            QSet<QString> scelte;
            for (const moduleeditor::Voce& v : moduleeditor::LISTA_INGRESSO(tipo, nuova, riga, QString()).voci)
                if (v.dato != moduleeditor::kNessunDato) scelte << QString(QChar(v.dato));
            for (const moduleeditor::Voce& v : moduleeditor::LISTA_USCITA(tipo, riga).voci) {
                if (v.dato == 1) scelte << QStringLiteral("V");
                if (v.dato == 200) scelte << QStringLiteral("P");
            }
            for (const QString& lettera : scelte) {
                disposto.ripristina();
                moduleeditor::FotoFinestra f;
                f.lettere[static_cast<size_t>(riga)] = lettera;
                if (nuova) moduleeditor::SALVA_NUOVI_NEL_BUFFER(f, caricato);
                else moduleeditor::SALVA_NEL_BUFFER(f, caricato);
                raccogli();
            }
        }
    }
    prima.ripristina();
    return o;
}

const OffertaTipo& offertaDel(const QString& tipo) {
    static std::map<QString, OffertaTipo> calcolate;
    auto it = calcolate.find(tipo);
    if (it == calcolate.end()) it = calcolate.emplace(tipo, calcolaOfferta(tipo)).first;
    return it->second;
}

// The rows of a SELECT, each a list of its columns (NULL reads as empty text).
std::vector<QStringList> righe(const QString& path, const QString& sql) {
    platform::Database db;
    db.OpenDatabase(path);
    auto rs = db.OpenRecordset(sql);
    std::vector<QStringList> out;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList r;
        for (int c = 0; c < rs->FieldCount(); ++c) r << rs->Fields(c).toString();
        out.push_back(r);
    }
    return out;
}

QString elenco(const QSet<QString>& s) {
    QStringList l;
    for (const QString& x : s) l << (x.isEmpty() ? QStringLiteral("''") : x);
    l.sort();
    return l.join(QLatin1Char(','));
}

} // namespace

QStringList projectFaults(const QString& path) {
    QStringList faults;
    const auto query = [&](const QString& what, const QString& sql) {
        try {
            for (const QString& row : testsupport::queryRows(path, sql)) faults << what + QStringLiteral(": ") + row;
        } catch (const std::exception& e) {
            faults << what + QStringLiteral(" could not be read: ") + QString::fromLocal8Bit(e.what());
        }
    };
    try {
        const QStringList integrity = testsupport::queryRows(path, QStringLiteral("PRAGMA integrity_check"));
        if (integrity != QStringList{QStringLiteral("ok")}) faults << QStringLiteral("integrity: ") + integrity.join(QStringLiteral("; "));
    } catch (const std::exception& e) {
        return {QStringLiteral("the file cannot be read: ") + QString::fromLocal8Bit(e.what())};
    }
    if (!faults.isEmpty()) return faults;

    query(QStringLiteral("two live modules on one number"),
          QStringLiteral("SELECT upper(substr(Codice, 1, 4)), group_concat(Codice) FROM attive "
                         "WHERE upper(substr(Codice, 5, 2)) <> 'FF' GROUP BY upper(substr(Codice, 1, 4)) HAVING count(*) > 1"));
    query(QStringLiteral("points of two types on one number"),
          QStringLiteral("SELECT upper(substr(codice, 1, 4)), group_concat(DISTINCT upper(codice)) FROM nick "
                         "WHERE upper(substr(codice, 5)) <> 'FF' GROUP BY upper(substr(codice, 1, 4)) "
                         "HAVING count(DISTINCT upper(substr(codice, 5))) > 1"));
    // A module's point rows are told apart by their field numbers alone (the editors, the links
    // and the programming run find a point by module and field): a save that lands on another
    // module's rows shows as two rows on one field, or rows left without their numbers.
    query(QStringLiteral("two point rows of one module on one field number"),
          QStringLiteral("SELECT upper(codice), 0 + trim(campo), group_concat(ID) FROM nick "
                         "WHERE upper(substr(codice, 5)) <> 'FF' AND %1 "
                         "GROUP BY upper(codice), 0 + trim(campo) HAVING count(*) > 1").arg(kCampoNumerato));
    query(QStringLiteral("a point row without its field number"),
          QStringLiteral("SELECT ID, codice, quote(campo), trim(coalesce(nick, '')) FROM nick "
                         "WHERE upper(substr(codice, 5)) <> 'FF' AND NOT (%1)").arg(kCampoNumerato));
    // Every point of a module holds what its own type gives that point: a window that applied
    // another module's type to the module it holds stores kinds or letters of that type.
    try {
        for (const QStringList& r : righe(path, QStringLiteral("SELECT ID, codice, 0 + trim(campo), coalesce(tipologia, ''), coalesce(Ing, ''), "
                                                               "upper(substr(trim(codice), 5, 2)) FROM nick "
                                                               "WHERE upper(substr(codice, 5)) <> 'FF' AND %1 ORDER BY ID").arg(kCampoNumerato))) {
            const OffertaTipo& o = offertaDel(r[5]);
            if (!o.nota) continue;
            const int campo = r[2].toInt();
            const auto t = o.tipologie.find(campo);
            const auto l = o.lettere.find(campo);  // none: the letter is not judged
            const QString riga = QStringLiteral("%1|%2|%3").arg(r[0], r[1], r[2]);
            if (t == o.tipologie.end()) {
                faults << QStringLiteral("a point kind its module's type does not offer: %1|%2 (no such point)").arg(riga, r[3]);
                continue;
            }
            if (!t->second.contains(r[3]))
                faults << QStringLiteral("a point kind its module's type does not offer: %1|%2 (offered: %3)").arg(riga, r[3], elenco(t->second));
            if (l != o.lettere.end() && !l->second.contains(r[4]))
                faults << QStringLiteral("an input letter its module's type does not offer: %1|%2 (offered: %3)").arg(riga, r[4], elenco(l->second));
        }
    } catch (const std::exception& e) {
        faults << QStringLiteral("the point kinds could not be read: ") + QString::fromLocal8Bit(e.what());
    }
    // A module's logic groups are those its type has: none for a type without them, group D only
    // where the logic window offers it.
    try {
        for (const QStringList& r : righe(path, QStringLiteral("SELECT ID, Codice, upper(substr(trim(Codice), 5, 2)), "
                                                               "GRUPPI1, NOME1, GRUPPI2, NOME2, GRUPPI3, NOME3, GRUPPI4, NOME4 "
                                                               "FROM logiche_HW ORDER BY ID"))) {
            const QString& tipo = r[2];
            QStringList fuori;
            for (int g = 1; g <= 4; ++g) {
                const bool tenuto = r[1 + 2 * g].contains(QLatin1Char('1')) || !r[2 + 2 * g].trimmed().isEmpty();
                const bool offerto = logic::TIPO_CON_LOGICHE(tipo) && (g < 4 || logic::GRUPPO_D_OFFERTO(tipo));
                if (tenuto && !offerto) fuori << QString(QChar(QLatin1Char('A').unicode() + g - 1));
            }
            if (!fuori.isEmpty())
                faults << QStringLiteral("a logic group its module's type does not have: %1|%2|%3").arg(r[0], r[1], fuori.join(QLatin1Char(',')));
        }
    } catch (const std::exception& e) {
        faults << QStringLiteral("the logic groups could not be read: ") + QString::fromLocal8Bit(e.what());
    }
    const auto senzaCompagna = [&](const QString& what, const QString& riga, int passo, const QString& compagna) {
        query(what, QStringLiteral("SELECT a.ID, a.identificativoRX, a.identificativoTX FROM associazioni a WHERE %1 AND NOT EXISTS "
                                   "(SELECT 1 FROM associazioni b WHERE b.ID = a.ID + (%2) AND b.identificativoRX = a.identificativoRX AND ((%3)))")
                        .arg(su(QStringLiteral("a"), riga))
                        .arg(passo)
                        .arg(su(QStringLiteral("b"), compagna)));
    };
    senzaCompagna(QStringLiteral("a comparator's measuring row without its setter row"), kPrima, 1, kSeconda);
    senzaCompagna(QStringLiteral("a climate function's reading row without its setting row"), kLetturaClima, 1, kSeconda);
    senzaCompagna(QStringLiteral("a comparator's setter row without its measuring row"), kSeconda, -1,
                  kPrima + QStringLiteral(") OR (") + kLetturaClima);
    query(QStringLiteral("a link to a receiving point that is not there"),
          QStringLiteral("SELECT a.ID, a.identificativoRX, a.identificativoTX FROM associazioni a WHERE %1").arg(kUscitaMancante));
    query(QStringLiteral("a link from a module that is not there"),
          QStringLiteral("SELECT a.ID, a.identificativoRX, a.identificativoTX FROM associazioni a WHERE %1").arg(kComandoMancante));
    return faults;
}

QStringList rowsOfModules(const QString& path, const QStringList& numbers) {
    QStringList rows;
    if (numbers.isEmpty()) return rows;
    QStringList segni;
    platform::Bindings valori;
    for (const QString& n : numbers) {
        segni << QStringLiteral("?");
        valori.push_back(n.toUpper());
    }
    const QString in = QStringLiteral(" IN (") + segni.join(QLatin1Char(',')) + QLatin1Char(')');
    const struct {
        const char* tabella;
        const char* colonna;
    } dove[] = {{"attive", "Codice"},          {"nick", "codice"},         {"logiche_HW", "Codice"},
                {"associazioni", "identificativoRX"}, {"associazioni", "identificativoTX"}, {"MESSAGGI_IR", "CODICE"}};
    for (const auto& d : dove) {
        const QString colonna = QString::fromLatin1(d.colonna);
        const QString sql = QStringLiteral("SELECT '%1', ID, %2 FROM %1 WHERE upper(substr(trim(%2), 1, 4))").arg(QString::fromLatin1(d.tabella), colonna) + in;
        try {
            rows << testsupport::queryRows(path, sql, valori);
        } catch (const std::exception& e) {
            rows << QString::fromLatin1(d.tabella) + QStringLiteral(" could not be read: ") + QString::fromLocal8Bit(e.what());
        }
    }
    return rows;
}

namespace {

// A table of a file: its rows by key (a row whose key another row of the file has is kept with
// the rows without one), and the rest as whole rows, each a text of its compared columns.
struct Tabella {
    QStringList colonne;
    std::map<QString, QStringList> perChiave;
    std::map<QString, int> senzaChiave;
};

// Numbers the program gives in the order of the writes: two windows' writes interleaved get them
// in another order than each alone. A link's `notee` is such a number too (a point row's ID), and
// its voice name is its receiving output's name, which the module's save writes into every link
// the output receives, whichever window made the link. The marks for programming (a link's PROG,
// a module's Modificato) follow every write to what they mark: a module saved beside marks a link
// that the other window then rewrites or deletes.
bool nonConfrontata(const QString& tabella, const QString& colonna) {
    const auto e = [&](const char* n) { return colonna.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    const auto t = [&](const char* n) { return tabella.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (e("ID") || e("n_ins")) return true;
    if (t("associazioni")) return e("notee") || e("NOME_VOCALE") || e("PROG");
    return t("attive") && e("Modificato");
}

// The key of a row of `tabella`, empty for a table whose rows have none.
QString chiave(const QString& tabella, const QStringList& colonne, const QStringList& valori) {
    const auto valore = [&](const char* nome) {
        for (int c = 0; c < colonne.size(); ++c)
            if (colonne[c].compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return valori[c];
        return QString();
    };
    const QString t = tabella.toLower();
    if (t == QLatin1String("attive") || t == QLatin1String("logiche_hw")) return valore("Codice").trimmed().toUpper();
    if (t == QLatin1String("preferenze")) return valore("parametro");
    if (t == QLatin1String("nick")) {
        const QString codice = valore("codice").trimmed().toUpper();
        bool ok = false;
        const int campo = valore("campo").trimmed().toInt(&ok);
        if (!ok || campo < 1 || codice.size() != 6 || codice.endsWith(QLatin1String("FF"))) return {};
        return codice + QLatin1Char('/') + QString::number(campo);
    }
    return {};
}

std::map<QString, Tabella> leggiTabelle(const QString& path) {
    std::map<QString, Tabella> out;
    platform::Database db;
    db.OpenDatabase(path);
    QStringList nomi;
    for (auto rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
         !rs->Eof(); rs->MoveNext())
        nomi << rs->Fields(0).toString();
    for (const QString& nome : nomi) {
        Tabella& t = out[nome];
        QStringList tutte;
        for (auto rs = db.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {nome}); !rs->Eof(); rs->MoveNext())
            tutte << rs->Fields(0).toString();
        QStringList scelte;
        for (const QString& c : tutte)
            if (!nonConfrontata(nome, c)) {
                t.colonne << c;
                scelte << QStringLiteral("quote(\"%1\")").arg(c);
            }
        if (scelte.isEmpty()) continue;
        for (auto rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY _rowid_").arg(scelte.join(QLatin1Char(',')), nome));
             !rs->Eof(); rs->MoveNext()) {
            QStringList valori;
            for (int c = 0; c < rs->FieldCount(); ++c) valori << rs->Fields(c).toString();
            const QString k = chiave(nome, t.colonne, valori);
            if (!k.isEmpty() && !t.perChiave.count(k)) t.perChiave[k] = valori;
            else ++t.senzaChiave[valori.join(QLatin1Char('|'))];
        }
    }
    return out;
}

const QString kAssente = QStringLiteral("(no row)");

} // namespace

QStringList besideFaults(const Accanto& f) {
    QStringList faults;
    try {
        if (testsupport::tablesOf(f.beside) == testsupport::tablesOf(f.original) && !f.roadRefused) {
            // Nothing written beside: the combined file is the road's, row for row.
            const QMap<QString, QStringList> strada = testsupport::tablesOf(f.road);
            const QMap<QString, QStringList> insieme = testsupport::tablesOf(f.combined);
            for (auto it = strada.begin(); it != strada.end(); ++it) {
                const QStringList altra = insieme.value(it.key());
                if (altra == it.value()) continue;
                QStringList righe;
                for (const QString& r : it.value())
                    if (!altra.contains(r)) righe << QStringLiteral("only alone: ") + r;
                for (const QString& r : altra)
                    if (!it.value().contains(r)) righe << QStringLiteral("only beside: ") + r;
                faults << QStringLiteral("the steps beside wrote nothing, yet %1 differs from the road's alone: %2")
                              .arg(it.key(), righe.mid(0, 6).join(QStringLiteral("; ")));
            }
            return faults;
        }
        const auto o = leggiTabelle(f.original);
        const auto a = leggiTabelle(f.road);
        const auto c = leggiTabelle(f.beside);
        const auto b = leggiTabelle(f.combined);
        for (const auto& [nome, to] : o) {
            const Tabella vuota;
            const auto di = [&](const std::map<QString, Tabella>& m) -> const Tabella& {
                const auto it = m.find(nome);
                return it == m.end() ? vuota : it->second;
            };
            const Tabella& ta = di(a);
            const Tabella& tc = di(c);
            const Tabella& tb = di(b);
            // By key, column by column.
            std::set<QString> chiavi;
            for (const Tabella* t : {&to, &ta, &tc, &tb})
                for (const auto& [k, v] : t->perChiave) chiavi.insert(k);
            for (const QString& k : chiavi) {
                const auto riga = [&](const Tabella& t) {
                    const auto it = t.perChiave.find(k);
                    return it == t.perChiave.end() ? QStringList() : it->second;
                };
                const QStringList ro = riga(to), ra = riga(ta), rc = riga(tc), rb = riga(tb);
                for (int col = 0; col < to.colonne.size(); ++col) {
                    const auto v = [col](const QStringList& r) { return r.isEmpty() ? kAssente : r.value(col); };
                    const QString vo = v(ro), va = v(ra), vc = v(rc), vb = v(rb);
                    const bool strada = va != vo, accanto = vc != vo;
                    QString perche;
                    if (vb != vo && vb != va && vb != vc) perche = QStringLiteral("holds what neither wrote alone");
                    else if (strada && accanto && va != vc) {
                        if (!(vb == va && f.besideRefused) && !(vb == vc && f.roadRefused))
                            perche = QStringLiteral("both wrote it and neither was refused");
                    } else if (strada && vb != va && !f.roadRefused) perche = QStringLiteral("the road's write is not there");
                    else if (accanto && vb != vc && !f.besideRefused) perche = QStringLiteral("the write beside is not there");
                    if (!perche.isEmpty())
                        faults << QStringLiteral("%1 %2 %3 %4: original %5, road alone %6, beside alone %7, combined %8")
                                      .arg(nome, k, to.colonne[col], perche, vo, va, vc, vb);
                }
            }
            // Whole rows, by their count in each file.
            std::set<QString> righe;
            for (const Tabella* t : {&to, &ta, &tc, &tb})
                for (const auto& [r, n] : t->senzaChiave) righe.insert(r);
            for (const QString& r : righe) {
                const auto quante = [&](const Tabella& t) {
                    const auto it = t.senzaChiave.find(r);
                    return it == t.senzaChiave.end() ? 0 : it->second;
                };
                const int no = quante(to), na = quante(ta), nc = quante(tc), nb = quante(tb);
                QString perche;
                if (nb > no + std::max(0, na - no) + std::max(0, nc - no)) perche = QStringLiteral("more of it than both wrote alone");
                else if (nb < no - std::max(0, no - na) - std::max(0, no - nc)) perche = QStringLiteral("fewer of it than both left alone");
                else if (na > no && nb < na && !f.roadRefused) perche = QStringLiteral("the road's row is not there");
                else if (nc > no && nb < nc && !f.besideRefused) perche = QStringLiteral("the row beside is not there");
                else if (na < no && nb > na && !f.roadRefused) perche = QStringLiteral("the road deleted it, the combined file keeps it");
                else if (nc < no && nb > nc && !f.besideRefused) perche = QStringLiteral("the steps beside deleted it, the combined file keeps it");
                if (!perche.isEmpty())
                    faults << QStringLiteral("%1 row %2 (original %3, road alone %4, beside alone %5, combined %6): %7")
                                  .arg(nome, r)
                                  .arg(no)
                                  .arg(na)
                                  .arg(nc)
                                  .arg(nb)
                                  .arg(perche);
            }
        }
    } catch (const std::exception& e) {
        faults << QStringLiteral("the files could not be compared: ") + QString::fromLocal8Bit(e.what());
    }
    return faults;
}

QStringList projectFiles(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(QLatin1String(".KRJ"), Qt::CaseInsensitive)) files << f;
    }
    files.sort();
    return files;
}

} // namespace monkey
