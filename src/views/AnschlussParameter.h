#pragma once

#include <QObject>

#include <functional>
#include <memory>

class KonfigurationsAbbild;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace Ui {
class abParametrierung;
}
class AnklopfenListe;
class Uebersicht;
struct Anschlusswerte;

// The editor "Anschluß-Parameter": one extension at a time. A commit writes the fields
// into the extension's record and its charge units, and marks the changed values on the
// overview pages in red.
class AnschlussParameter
{
public:
    // einheitenLabel gives the units label of extension 20 + k on the page "Gebühren"
    // (null while that page does not exist); ruhezustand tells whether no device
    // sequence is running.
    AnschlussParameter(const Ui::abParametrierung& seite, KonfigurationsAbbild& abbild, Anschlusswerte& werte,
                        Uebersicht& uebersicht, std::function<QLabel*(int k)> einheitenLabel,
                        std::function<bool()> ruhezustand);
    ~AnschlussParameter();

    // Fills the fields for the extension selected in abAuswahl and rebuilds the
    // call-waiting list.
    void AnschlussParameterLaden();
    // Writes the fields into the image for the extension being edited.
    void AnschlussParameterUebernehmen();
    // Commit, then follow the selection of abAuswahl.
    void OnabAuswahlChange();
    // The forwarding field was edited: an own extension offers the conditions, starting
    // with "sofort"; anything else has none.
    void RufumleitungChange();

    void AnlageAnpassen();

private:
    void Verdrahten();
    void UmleitungUebernehmen(int k);
    void EinheitenUebernehmen(int k);
    void PINUebernehmen(int k);
    void UmleitungsBedingungLaden();

    KonfigurationsAbbild& abbild_;
    Anschlusswerte& werte_;
    Uebersicht& uebersicht_;
    std::function<QLabel*(int)> einheitenLabel_;
    std::function<bool()> ruhezustand_;
    QComboBox* abAuswahl_;
    QCheckBox* gebuehrenImpuls_;
    QCheckBox* spontaneAmtsholung_;
    QComboBox* berechtigungsAuswahl_;
    QComboBox* dienstAuswahl_;
    QLineEdit* gebuehrenEinheiten_;
    QLineEdit* pin_;
    QLineEdit* rufumleitung_;
    QComboBox* comboBoxRufUmleitung_;
    QListWidget* listBoxAnklopfen_;
    std::unique_ptr<AnklopfenListe> anklopfen_;
    // Receiver of the controls' notifications; they stop with this editor.
    QObject kontext_;
};
