#include "shell/form3.h"

#include "platform/icons.h"
#include "platform/widgets.h"
#include "store/form1.h"
#include "store/project_db.h"
#include "store/project_files.h"
#include "store/startup_state.h"
#include "store/texts.h"

#include <QListWidget>
#include <QTimer>

namespace shell {

Form3::Form3() {
    setObjectName(QStringLiteral("Form3"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    platform::setBackground(this, QColor(0xE0, 0xE0, 0xE0));
    setFixedSize(platform::tw(22900), platform::tw(12000));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    platform::placeTwips(list_, 3000, 600, 6000, 9000);
    auto* back = new platform::ClickLabel(QStringLiteral("Image1"), this);
    back->setPixmap(platform::standardPicture(QStyle::SP_ArrowBack, QSize(platform::tw(600), platform::tw(600))));
    platform::placeTwips(back, 600, 10200, 600, 600);
    connect(back, &platform::ClickLabel::clicked, this, &Form3::Image1_Click);
    auto* caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("Label1(6)"));
    platform::placeTwips(caption, 1300, 10300, 4000, 400);
    timer3_ = new QTimer(this);
    timer3_->setObjectName(QStringLiteral("Timer3"));
    timer3_->setInterval(1000);
    connect(timer3_, &QTimer::timeout, this, &Form3::Timer3_Timer);
}

void Form3::Form_Load() {
    store::PROGETTO_CHIUSO = QStringLiteral("NO");
    Move(store::POSIZIONE_SINISTRA, store::POSIZIONE_ALTO);
    control<QLabel>(QStringLiteral("Label1(6)"))->setText(store::TESTOL[28]);
    listModules();
    timer3_->start();
}

void Form3::listModules() {
    list_->clear();
    int count = 0;
    if (store::DB_PROGETTO.isOpen()) {
        try {
            // Deleted slots ("FF") and the gateway's channels are not modules of the building.
            auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral(
                "SELECT DISTINCT codice FROM nick WHERE substr(codice, 5, 2) <> 'FF' ORDER BY codice"));
            for (; !rs->Eof(); rs->MoveNext()) {
                list_->addItem(rs->Fields(QStringLiteral("codice")));
                ++count;
            }
        } catch (const platform::DbError&) {
            // A file without the module table lists nothing.
        }
    }
    setWindowTitle(QStringLiteral("Progetto  =  ") + store::NOME_PROGETTO + QStringLiteral("             moduli    ") +
                   QString::number(count));
}

void Form3::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (UnloadMode != platform::vbFormCode) Cancel = 1;  // no close box: back to the start window only
}

void Form3::Form_Unload(int& /*Cancel*/) {
    timer3_->stop();
    store::PROGETTO_CHIUSO = QStringLiteral("SI");
}

void Form3::Timer3_Timer() {
    store::POSIZIONE_SINISTRA = Left();
    store::POSIZIONE_ALTO = Top();
}

void Form3::Image1_Click() {
    platform::Load<store::Form1>();
    Unload();
}

} // namespace shell
