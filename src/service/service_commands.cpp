// The command viewer of the service window: the project's links into the output whose lamp was
// clicked. It reads the project through the shared link and name readers, but keeps their
// results to itself and gives the shared state back as it found it: the window is modeless, and
// an editor open beside it must not find its current link, its list of commanders or its last
// name read changed by a lamp click.

#include "service/command_viewer.h"
#include "service/lamp_table.h"
#include "service/service_window.h"

#include "links/link_record.h"
#include "links/output_commanders.h"
#include "platform/widgets.h"
#include "store/point_queries.h"
#include "store/project_db.h"

#include <QHeaderView>
#include <QTableWidget>

namespace service {

void SERVICE::costruisciComandi() {
    Label140 = new QLabel(Frame10);
    Label140->setObjectName(QStringLiteral("Label140"));
    platform::placeTwips(Label140, 100, 50, 19000, 300);
    MSFlexGrid1 = new QTableWidget(Frame10);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->verticalHeader()->hide();
    platform::placeTwips(MSFlexGrid1, 100, 400, 19800, 1650);
    platform::setBackground(Frame10, QColor(255, 255, 225));
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, &SERVICE::MSFlexGrid1_Click);
}

void SERVICE::PREPARA_GRIGLIA_COMANDI() {
    MSFlexGrid1->clear();
    MSFlexGrid1->setRowCount(0);
    MSFlexGrid1->setColumnCount(kColonneGriglia);
    QStringList intestazioni;
    for (int c = 0; c < kColonneGriglia; ++c) {
        intestazioni << INTESTAZIONI_GRIGLIA_COMANDI()[static_cast<size_t>(c)];
        MSFlexGrid1->setColumnWidth(c, platform::tw(LARGHEZZE_GRIGLIA_COMANDI()[static_cast<size_t>(c)]));
    }
    MSFlexGrid1->setHorizontalHeaderLabels(intestazioni);
}

void SERVICE::MOSTRA_CHI_COMANDA_USCITA(int m, int k) {
    if (m == visoreModulo_ && k == visorePunto_ && Shape1->isVisible()) {
        Shape1->hide();
        Frame10->hide();
        return;
    }
    visoreModulo_ = m;
    visorePunto_ = k;
    Shape1->show();
    // In twips, as the table is laid out: the table's top and height, the lamp row's top.
    const int rigaTabella = rigaDelModulo(m);
    const int altoLampada = rigaTabella < 0 ? 0 : ALTO_RIGA(rigaTabella + 1);
    Frame10->move(platform::tw(2000), platform::tw(ALTO_VISORE_COMANDI(kAltoTabella, kAltezzaTabella, altoLampada)));

    const QString codice = MODULI_SPIE_[static_cast<size_t>(m)][0].trimmed().left(6);
    std::vector<std::vector<QString>> comandanti;
    QString nome;
    QString modoTempi;
    {
        const links::LettureConservate conservato;
        store::LEGGI_NICK(codice, QString::number(k));
        nome = store::TESTO_LETTO;
        modoTempi = MODO_TEMPI_DEL_PUNTO(store::RIS_LETTO);
        links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("service"), RICEVENTE_DELLA_SPIA(codice, k));
        comandanti = links::COMANDANTI_UTILIZZATORE;
    }
    Label140->setText(QStringLiteral("Utilizzatore     -->  ") + nome);
    PREPARA_GRIGLIA_COMANDI();
    const int n = comandanti.empty() || comandanti[0].empty() ? 0 : comandanti[0][0].toInt();
    for (int r = 1; r <= n && r < static_cast<int>(comandanti.size()); ++r) {
        const std::vector<QString>& comandante = comandanti[static_cast<size_t>(r)];
        // A link the store leaves out (an internal command point) keeps an empty row: no line.
        if (comandante.size() < 2 || comandante[1].isEmpty()) continue;
        const QStringList linea = RIGA_GRIGLIA_COMANDI(comandante, modoTempi);
        const int riga = MSFlexGrid1->rowCount();
        MSFlexGrid1->insertRow(riga);
        for (int c = 0; c < kColonneGriglia; ++c) MSFlexGrid1->setItem(riga, c, new QTableWidgetItem(linea.at(c)));
    }
    Frame10->show();
    Frame10->raise();
}

void SERVICE::MSFlexGrid1_Click() {
    const int riga = MSFlexGrid1->currentRow();
    if (riga >= 0) MSFlexGrid1->setCurrentCell(riga, 2);
}

} // namespace service
