#include "store/preferences.h"

#include "store/project_db.h"

namespace store {

PreferenzeArray PREFERENZE_ARRAY;

namespace {
constexpr int kRighe = 20;
constexpr int kSlot = 15;
} // namespace

void SISTEMA_TABELLA_PREFERENZE() {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From preferenze order by ID"));
    RS_CORRENTE->MoveFirst();
    const int n = RS_CORRENTE->RecordCount();
    if (n == kRighe) return;
    // The deletes and the 20 new rows are stored by one Update: all of them or none.
    for (int i = 0; i < n; ++i) RS_CORRENTE->Delete();
    RS_CORRENTE->MoveFirst();
    for (int i = 1; i <= kRighe; ++i) {
        RS_CORRENTE->AddNew();
        RS_CORRENTE->Fields(QStringLiteral("ID")) = i;
        RS_CORRENTE->Fields(QStringLiteral("parametro")) = QString();
        RS_CORRENTE->Fields(QStringLiteral("valore")) = QStringLiteral("False");
    }
    RS_CORRENTE->Update();
}

void LEGGI_PREFERENZE() {
    PREFERENZE_ARRAY = PreferenzeArray{};
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From preferenze "));
    RS_CORRENTE->MoveFirst();
    // A backup opened in place is not repaired and may hold fewer rows: those slots stay empty.
    for (int k = 0; k < kSlot && !RS_CORRENTE->Eof(); ++k) {
        PREFERENZE_ARRAY[static_cast<size_t>(k)][0] = RS_CORRENTE->Fields(QStringLiteral("parametro"));
        PREFERENZE_ARRAY[static_cast<size_t>(k)][1] = RS_CORRENTE->Fields(QStringLiteral("valore"));
        RS_CORRENTE->MoveNext();
    }
}

void SCRIVI_PREFERENZE() {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From preferenze "));
    RS_CORRENTE->MoveFirst();
    int k = 0;
    for (; k < kSlot && !RS_CORRENTE->Eof(); ++k) {
        RS_CORRENTE->Fields(QStringLiteral("parametro")) = PREFERENZE_ARRAY[static_cast<size_t>(k)][0];
        RS_CORRENTE->Fields(QStringLiteral("valore")) = PREFERENZE_ARRAY[static_cast<size_t>(k)][1];
        RS_CORRENTE->MoveNext();
    }
    if (k < kSlot) {
        // A table short of slots (a backup opened in place) gets the missing ones, so that no
        // setting the installer made is dropped; their IDs follow the highest one.
        auto top = DB_PROGETTO.OpenRecordset(QStringLiteral("Select max(0+ID) AS alto From preferenze"));
        qint64 id = top->Fields(QStringLiteral("alto")).toString().toLongLong();
        for (; k < kSlot; ++k) {
            RS_CORRENTE->AddNew();
            RS_CORRENTE->Fields(QStringLiteral("ID")) = ++id;
            RS_CORRENTE->Fields(QStringLiteral("parametro")) = PREFERENZE_ARRAY[static_cast<size_t>(k)][0];
            RS_CORRENTE->Fields(QStringLiteral("valore")) = PREFERENZE_ARRAY[static_cast<size_t>(k)][1];
        }
    }
    RS_CORRENTE->Update();
}

} // namespace store
