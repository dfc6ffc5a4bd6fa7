#include "DiagnoseSequenz.h"

#include "Uebertragung.h"
#include "Warte.h"

#include <type_traits>

DiagnoseSequenz::DiagnoseSequenz(Uebertragung& uebertragung, Freischaltcode freischaltcode,
                                 std::function<void(ProtokollZustand)> zustandSetzen, const Anschlusswerte& werte,
                                 QObject* parent)
    : QObject(parent)
    , uebertragung_(uebertragung)
    , freischaltcode_(freischaltcode)
    , zustandSetzen_(std::move(zustandSetzen))
    , warte_(Warte)
    , zustand_(werte)
{
}

void DiagnoseSequenz::DiagnoseEin()
{
    zustandSetzen_(pzDiagnose);
    uebertragung_.NachrichtSenden(Befehl::DiagnoseEin(freischaltcode_));
    warte_(kPauseNachEinMs);
}

void DiagnoseSequenz::DiagnoseAus(int pauseMs)
{
    zustandSetzen_(pzRuhe);
    uebertragung_.NachrichtSenden(Befehl::DiagnoseAus);
    warte_(pauseMs);
}

void DiagnoseSequenz::Empfangen(const QByteArray& block)
{
    emit blockEmpfangen();
    for (const DiagnoseEreignis& ereignis : zustand_.BlockVerarbeiten(block))
        melden(ereignis);
}

void DiagnoseSequenz::melden(const DiagnoseEreignis& ereignis)
{
    std::visit(
        [this](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, Diagnose::LampeGeaendert>) {
                emit lampeGeaendert(e.zeile, e.spalte, e.an);
            } else if constexpr (std::is_same_v<T, Diagnose::NummerGeaendert>) {
                emit nummerGeaendert(e.nebenstelle, e.text);
            } else if constexpr (std::is_same_v<T, Diagnose::VerbindungBegonnen>) {
                emit verbindungBegonnen(e.nebenstelle, e.beginn, e.nummer, e.name, e.eintrag);
            } else {
                DiagnoseAus(kPauseVorGebuehrenMs);
                emit gebuehrenLesen();
            }
        },
        ereignis);
}
