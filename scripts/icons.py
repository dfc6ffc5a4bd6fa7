#!/usr/bin/env python3
"""Draws the program's icons as PNG at every size the tray and the desktop need.

The shapes follow src/resources/icons/winquarn.svg (a telephone system with a handset);
the alarm variant adds a red badge. Run from the repository root after changing them.
"""
import struct
import zlib

def rgba(hexfarbe, alpha=255):
    h = hexfarbe.lstrip('#')
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)

def innen_rundrechteck(x, y, x0, y0, w, h, r):
    if not (x0 <= x <= x0 + w and y0 <= y <= y0 + h):
        return False
    cx = min(max(x, x0 + r), x0 + w - r)
    cy = min(max(y, y0 + r), y0 + h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def hoerer(x, y):
    # Arc of the handset between y 2.8 and 5.5, feet down to 7.
    if 2 <= x <= 14 and 5.5 <= y <= 7 and (x <= 5 or x >= 11):
        return True
    if 2 <= x <= 14 and 2.8 <= y <= 5.5:
        mitte = 8.0
        breite = 6.0
        bogen = 5.5 - 2.7 * (1 - ((x - mitte) / breite) ** 2)
        return y >= bogen
    return False

def farbe(x, y, alarm):
    if alarm and (x - 11.5) ** 2 + (y - 4.5) ** 2 <= 4.0 ** 2:
        if (11 <= x <= 12 and (1.8 <= y <= 5.4 or 6.1 <= y <= 7.1)):
            return rgba('#ffffff')
        if (x - 11.5) ** 2 + (y - 4.5) ** 2 >= 3.6 ** 2:
            return rgba('#ffffff')
        return rgba('#d62020')
    for x0, gruen in ((3, True), (6, True), (9, False), (12, False)):
        if x0 <= x <= x0 + 2 and 11 <= y <= 13:
            return rgba('#9fe27a' if gruen else '#d8e0ea')
    if innen_rundrechteck(x, y, 1, 7, 14, 8, 1.5):
        if innen_rundrechteck(x, y, 1.8, 7.8, 12.4, 6.4, 1.0):
            return rgba('#5a6f8c')
        return rgba('#22303f')
    if hoerer(x, y):
        return rgba('#1d2733')
    return (0, 0, 0, 0)

def bild(groesse, alarm):
    n = 4  # samples per pixel edge
    zeilen = []
    for py in range(groesse):
        zeile = bytearray([0])
        for px in range(groesse):
            summe = [0, 0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) * 16 / groesse
                    y = (py + (sy + 0.5) / n) * 16 / groesse
                    r, g, b, a = farbe(x, y, alarm)
                    summe[0] += r * a
                    summe[1] += g * a
                    summe[2] += b * a
                    summe[3] += a
            a = summe[3]
            if a == 0:
                zeile += bytes(4)
            else:
                zeile += bytes([summe[0] // a, summe[1] // a, summe[2] // a, a // (n * n)])
        zeilen.append(bytes(zeile))
    return zeilen

def png(pfad, groesse, alarm=False):
    roh = b''.join(bild(groesse, alarm))
    def block(art, daten):
        return struct.pack('>I', len(daten)) + art + daten + struct.pack('>I', zlib.crc32(art + daten) & 0xffffffff)
    kopf = struct.pack('>IIBBBBB', groesse, groesse, 8, 6, 0, 0, 0)
    with open(pfad, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + block(b'IHDR', kopf) + block(b'IDAT', zlib.compress(roh, 9)) + block(b'IEND', b''))

if __name__ == '__main__':
    ziel = 'src/resources/icons/'
    png(ziel + 'SMALL.png', 16)
    png(ziel + 'SMALL-ALARM.png', 16, alarm=True)
    for g in (16, 32, 48, 64, 128):
        png(ziel + 'winquarn-%d.png' % g, g)
