/*
 * Fills a configuration image with consistent sample values for tests. General settings come
 * first, then the MSNs, then defaults for every port, and last the single exceptions. These must
 * follow the loop over the ports, which would otherwise overwrite them.
 */
#include "Beispielanlage.h"

KonfigurationsAbbild Beispielanlage(int ports, int firmware)
{
    KonfigurationsAbbild a;
    a.AnschlussartSetzen(1);
    a.AbSchnittstellenSetzen(std::uint8_t(ports));
    a.ProtokollSetzen(1);
    // The version is passed as one number: 200 becomes 2 and 0.
    a.FirmwareSetzen(std::uint8_t(firmware / 100), std::uint8_t(firmware % 100));
    a.S0InternSetzen(1);
    a.S0ExternSetzen(1);
    a.AbgeleiteteWerteSetzen();
    for (int m = 1; m <= 10; ++m)
        a.MSNSetzen(m, QString());
    a.MSNSetzen(1, QStringLiteral("4711001"));
    a.MSNSetzen(2, QStringLiteral("4711002"));
    a.MSNSetzen(10, QStringLiteral("4711010"));
    a.MSNZuordnungSetzen(1, 0b0000'0011); // 21, 22
    a.MSNZuordnungSetzen(2, 0b0000'0100); // 23
    // Bit 0 stands for extension 21 and bit 7 for 28, so 28 is assigned only when there are eight
    // ports.
    a.MSNZuordnungSetzen(10, std::uint8_t(ports == 8 ? 0b1000'0001 : 0b0000'0001));
    a.RufRhythmusSetzen(1, 0);
    a.RufRhythmusSetzen(2, 1);
    a.RufRhythmusSetzen(10, 3);
    a.MessageOnHoldSetzen(0);
    for (int k = 1; k <= ports; ++k) {
        // Spreads the levels over the ports: 1, 2, 3, 4, 0, 1, 2, 3 for eight of them.
        a.BerechtigungSetzen(k, std::uint8_t(k % 5));
        a.DienstSetzen(k, 0);
        a.UmleitungsnummerSetzen(k, QString());
        a.PINSetzen(k, QStringLiteral("1234"));
    }
    a.DienstSetzen(3, 1); // 23: Fax G3
    a.GebuehrenimpulsSetzen(1, true);
    a.SpontaneAmtsholungSetzen(2, true);
    a.AnklopfenMSNSetzen(1, 0b10'0000'0001); // MSN 1 and MSN 10 may knock at 21
    a.AnklopfenAnschluesseSetzen(1, 0b0000'0010); // 22 may knock at 21
    a.UmleitungSofortSetzen(2, 1);
    a.UmleitungsnummerSetzen(2, QStringLiteral("0301234"));
    a.UmleitungBesetztSetzen(1, 2);
    a.EinheitenSetzen(1, 120);
    return a;
}
