#pragma once
// The window "DALI", the editor of a DALI gateway module (type "4E"): the gateway scans its
// lamp line and numbers the lamps it finds, the window reads how many it found and shows one
// row per lamp, makes a chosen lamp blink so that the installer finds it in the building, and
// links each lamp to a channel of a multi-dimmer module. Point n of the gateway module is lamp n
// (1 to 64): its name is the row's caption, its Spec the channel.
//
// Every frame goes to the gateway's fixed bus address FFE0; the module's own number only keys
// its records. The one reply awaited, the lamp count, reaches RIC through the receive path while
// buslink::ATTESA_DALI is "SI"; it is taken only from FFE0 and saved only for the gateway module
// the query was sent for.

#include "links/point_updates.h"
#include "platform/form.h"
#include "store/loaded_project.h"
#include "store/module_changes.h"

#include <QLabel>
#include <array>
#include <optional>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

namespace platform {
class ClickLabel;
class Panel;
class Shape;
} // namespace platform

namespace lighting {

// A lamp row: a click chooses the lamp, a mouse-down of any button is reported with its button.
class RigaLampada : public QLabel {
    Q_OBJECT
public:
    RigaLampada(const QString& name, QWidget* parent);
signals:
    void clicked();
    void premuta(Qt::MouseButton button);
protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class DALI : public platform::Form {
    Q_OBJECT
public:
    // The scan's step and the blink's pace (tests shorten them; the gateway's own pace is
    // 200 steps of 2.5 s and one second lit, one dark).
    struct Tempi {
        int passoScansioneMs = 2500;
        int lampeggioMs = 1000;
    };
    static Tempi& tempi();
    static constexpr int kPassiScansione = 200;

    DALI();
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    // Handles a frame the receive path hands over while the count is awaited.
    void RIC(const QString& frame);

    // The row of lamp n (1..64), or nullptr when it has none.
    RigaLampada* riga(int n) const;
    const QString& codice() const { return codice_; }  // the gateway module edited
    QString nome(int n) const { return nomi_[static_cast<size_t>(n)]; }
    QString canale(int n) const { return spec_[static_cast<size_t>(n)]; }
    int passiScansione() const { return PASSI_SCANSIONE; }
    QString statoLampeggio() const { return STATO_LAMPEGGIO; }
    bool lampeggia() const;
    // Opened for a window that waits for it (APRI_DALI_IN_ATTESA): its ways out go back there
    // (shell::TORNA_A_EDITOR) instead of showing the home window.
    void ritornaAlChiamante() { ritornoAlChiamante_ = true; }

public slots:
    void Command1_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Label2_Click(int n);
    void Label2_MouseDown(int n, Qt::MouseButton button);
    void List3_Click(QListWidgetItem* item);
    void Image7_Click();
    void Image1_Click();

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    // The gateway's rows and the dimmer modules whose channels the lamps may follow (the set of
    // them too), as read at the load: the saves write the gateway only over them as they were.
    store::LetturaModuli lettura_;
    // Before a write: the gateway and the dimmers still as read (a dimmer gone since aside).
    bool ancoraComeLetti();
    // The channel list as the project holds it now, each entry with the output row it shows.
    void elencaCanali();
    // Before a save: every channel this window gave a lamp still shown by the output row it was
    // picked from, or driven by no module at all (the save drops it). Otherwise the entries are
    // named, the list is read again, those lamps are left unlinked here, and the answer is false.
    bool canaliComeScelti();
    bool OFFERTA_CONNESSIONE();
    void INTERROGA_DALI();
    void invia(const QString& corpo);
    void inviaConteggio();
    void creaRiga(int n, const QString& caption);
    void togliRighe();
    void esci();            // the window the installer comes back to when this one is left
    void fermaLampeggio();  // the blink stopped at once, every row grey
    bool salva();

    platform::Panel* frame1_ = nullptr;
    QListWidget* list3_ = nullptr;
    QPushButton* command1_ = nullptr;
    platform::Shape* shape3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    platform::ClickLabel* image7_ = nullptr;
    platform::ClickLabel* image1_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    std::array<RigaLampada*, 65> righe_{};
    std::array<QString, 65> nomi_;  // the lamps' names, as the points will be saved
    std::array<QString, 65> spec_;  // the channel of each lamp, decimal text or empty
    // The entry each lamp's channel was picked from in this window (none: as loaded or unlinked).
    std::array<std::optional<store::VocePunto>, 65> scelte_;
    std::vector<links::CanaleDimmer> canali_;  // the list's entries, row by row
    int scollegate_ = 0;            // lamps the last save found following a channel no module drives

    QString codice_;          // the gateway module this window edits
    QString codiceInAttesa_;  // the module the count query was sent for
    int PASSI_SCANSIONE = 0;
    int CELLA_LAMPEGGIO = 0;
    QString STATO_LAMPEGGIO;
    int FERMA_LAMPEGGIO = 0;
    bool mostraCasa_ = false;  // the close box's leaving shows the home window
    bool ritornoAlChiamante_ = false;
};

// Opens the DALI window on gateway `codice` for a window that waits for it, and returns once the
// window has unloaded, however it went (saved, left, closed, the end of the run). A window open
// on another gateway is left first with the close box's question; false, with nothing opened,
// when the installer keeps it.
bool APRI_DALI_IN_ATTESA(const QString& codice);

} // namespace lighting
