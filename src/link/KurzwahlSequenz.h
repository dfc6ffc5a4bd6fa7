#pragma once

#include "KurzwahlEintrag.h"
#include "ProtokollZustand.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class Leitung;
class Uebertragung;

// Reads the 60 speed dials one by one and writes single entries back. The owner of the
// line hands it the blocks received in the states pzKurzwahlBeginn and pzKurzwahlEintrag;
// everything the window shows is reported through signals.
class KurzwahlSequenz : public QObject
{
    Q_OBJECT

public:
    using ZustandSetzen = std::function<void(ProtokollZustand)>;
    // The number stored with the designation of entry n (1..60), to mark differences.
    using GespeicherteRufnummer = std::function<QString(int n)>;

    // The line is only asked for its name, for the error report.
    KurzwahlSequenz(Uebertragung& uebertragung, const Leitung& leitung, ZustandSetzen zustandSetzen,
                    GespeicherteRufnummer gespeichert, QObject* parent = nullptr);

    // 0 starts the read, 1..60 requests entry n.
    void KurzwahlAnfordern(int n);
    // Sends entry n; the device gives no answer, so none is awaited.
    void KurzwahlSchreiben(int n, const QString& rufnummer, const KurzwahlAttribute& attribute);

public slots:
    // A block received while the speed dials are being read.
    void OnReceiveData(const QByteArray& block);

signals:
    // Row nummer - 1 of the list gets this number text, attribute word and attribute text.
    void eintragGelesen(int nummer, const QString& rufnummer, quint32 attribute, const QString& attributText);
    void fortschritt(int position, int maximum);
    void meldung(int nummer, int art, const QString& text);
    void steuerelementeFreigeben(bool an);
    // A request went out: the answer time-out starts anew.
    void antwortAbwarten();
    // The read is over: after entry 60, or cut short by an answer that names no entry.
    void fertig(bool vollstaendig);

private:
    void EintragEmpfangen(const QByteArray& block);
    void Beenden();
    void ZustandWechseln(ProtokollZustand zustand);

    Uebertragung& uebertragung_;
    const Leitung& leitung_;
    ZustandSetzen zustandSetzen_;
    GespeicherteRufnummer gespeichert_;
    ProtokollZustand zustand_ = pzRuhe;
};
