/*
 * Forwards a line's calls to an inner line, serial or network, picked from the path at each
 * opening. Oeffnen() keeps or replaces the inner line; its signals are passed on as this object's
 * own, so receivers stay connected through a replacement. Before the first opening Schreiben()
 * answers NichtOffen, while Schliessen() and Vermerken() do nothing.
 */
#include "WahlLeitung.h"

#include "NetzAdresse.h"
#include "NetzLeitung.h"
#include "SerielleSchnittstelle.h"

LeitungsArt LeitungsArtFuer(const QString& geraetePfad)
{
    return IstNetzwerkWert(geraetePfad) ? LeitungsArt::Netz : LeitungsArt::Seriell;
}

std::unique_ptr<Leitung> LeitungErzeugen(LeitungsArt art)
{
    if (art == LeitungsArt::Netz)
        return std::make_unique<NetzLeitung>();
    return std::make_unique<SerielleSchnittstelle>();
}

WahlLeitung::WahlLeitung(QObject* parent)
    : Leitung(parent)
{
}

WahlLeitung::~WahlLeitung()
{
    Schliessen();
}

bool WahlLeitung::Oeffnen(const QString& portName, const QString& geraetePfad)
{
    const LeitungsArt art = LeitungsArtFuer(geraetePfad);
    if (!innen_ || art != art_) {
        if (innen_ && (innen_->IstOffen() || innen_->Verbindet()))
            return innen_->Oeffnen(portName, geraetePfad); // refuses: open is open
        // The assignment destroys the previous line, and its connections go with it, so no signal
        // arrives twice.
        innen_ = LeitungErzeugen(art);
        art_ = art;
        connect(innen_.get(), &Leitung::datenEmpfangen, this, &Leitung::datenEmpfangen);
        connect(innen_.get(), &Leitung::oeffnungBeendet, this, &Leitung::oeffnungBeendet);
        connect(innen_.get(), &Leitung::verloren, this, &Leitung::verloren);
    }
    innen_->ProtokollDateiSetzen(ProtokollDatei());
    return innen_->Oeffnen(portName, geraetePfad);
}

void WahlLeitung::Schliessen()
{
    if (innen_)
        innen_->Schliessen();
}

Leitung::SchreibErgebnis WahlLeitung::Schreiben(const QByteArray& daten)
{
    return innen_ ? innen_->Schreiben(daten) : SchreibErgebnis::NichtOffen;
}

void WahlLeitung::Vermerken(const QString& text)
{
    if (innen_)
        innen_->Vermerken(text);
}
