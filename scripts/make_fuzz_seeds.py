#!/usr/bin/env python3
"""Write the committed seed inputs of the fuzz targets into fuzz/seeds/.

Track file inputs are either a track file alone or dataset settings (21
texts separated by 0x1f, then the measure parameters radius, sector
direction, sector angle, Rayleigh threshold and slice), a 0x1e and the
track file; see fuzz/trackinput.h (read by fuzz_trackfile and
fuzz_measures). Plot settings inputs are plot
settings files. The seeds are small on purpose: the fuzzer grows them.

Usage: python3 scripts/make_fuzz_seeds.py
"""

import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)
HEADER = b"ID\tTrack\tSlice\tX\tY\n"


def rows(track, n, x=100, y=50, dx=3, dy=-2, first=1):
    return b"".join(b"%d\t%d\t%d\t%d\t%d\n" % (i, track, first + i, x + i * dx, y + i * dy)
                    for i in range(n))


def eight_byte_multiple(track_file):
    """Appends a row whose ignored sixth field pads the file to a multiple of
    eight bytes: such inputs (one in four lengths) are also read on several
    threads."""
    row = b"9\t1\t1\t1\t1\t"
    pad = -(len(track_file) + len(row) + 1) % 8
    return track_file + row + b"p" * pad + b"\n"


def with_settings(settings, parameters, track_file):
    texts = list(settings) + list(parameters)
    return "\x1f".join(texts).encode("utf-8") + b"\x1e" + track_file


KEEP_ALL = ["0", "1", "1000", "0", "", "", "0", "1", "2", "", "", "0", "2", "", "",
            "1", "0", "1", "0", "0", "0"]


def settings(**changes):
    names = {"mode": 0, "sfrom": 1, "sto": 2, "split": 3, "pfrom": 4, "pto": 5,
             "dist": 6, "dkind": 7, "dcmp": 8, "dfrom": 9, "dto": 10,
             "velo": 11, "vcmp": 12, "vfrom": 13, "vto": 14,
             "cal": 15, "lunit": 16, "interval": 17, "tunit": 18, "rot": 19, "angle": 20}
    texts = list(KEEP_ALL)
    for name, value in changes.items():
        texts[names[name]] = value
    return texts


TRACK_SEEDS = {
    "minimal-row": b"h\n\t1\t1\t1\t1",
    "minimal-rows-crlf": b"h\r\n\t1\t1\t1\t1\r\n\t1\t2\t2\t2\r\n",
    "header-only": HEADER,
    "no-line-end": b"ID\tTrack",
    "three-tracks": HEADER + rows(1, 5) + rows(2, 3, dx=-1) + rows(3, 4, dy=4),
    "blanks-and-signs": HEADER + b"a\t +1 \t+2\t-3 \t 4\r\nb\t1\t3\t-0\t+0\textra\tfields\n",
    "int-limits": HEADER + b"x\t1\t1\t2147483647\t-2147483648\nx\t1\t2\t-2147483648\t2147483647\n",
    "too-few-fields": HEADER + rows(1, 2) + b"x\t1\t3\t4\n" + rows(1, 2, first=4),
    "not-a-number": HEADER + rows(1, 2) + b"x\t1\t3\t12.5\t4\n",
    "blank-line": HEADER + rows(1, 2) + b"\n" + rows(2, 2),
    "interleaved": HEADER + rows(1, 2) + rows(2, 2) + rows(1, 2, first=3) + rows(3, 3),
    "last-track-small": HEADER + rows(6, 2) + rows(9, 1) + rows(1, 3) + rows(2, 2),
    "huge-track-number": HEADER + rows(1, 3) + rows(2000000000, 2),
    "parallel": eight_byte_multiple(HEADER + rows(1, 5) + rows(2, 3, dx=-1)),
    "parallel-bad-line": eight_byte_multiple(HEADER + rows(1, 40) + b"x\t1\t41\t1.5\t1\n"),
    "by-slice": HEADER + b"".join(b"0\t%d\t%d\t%d\t%d\n" % (t, s, t * 7, s * 3)
                                  for s in range(1, 6) for t in range(1, 8)),
    "split": with_settings(settings(split="1", pfrom="2", pto="4"), [],
                           HEADER + rows(1, 5) + rows(2, 2) + rows(3, 7)),
    "split-bad-bounds": with_settings(settings(split="1", pfrom="0", pto="-3"), [],
                                      HEADER + rows(1, 5)),
    "exact-length": with_settings(settings(mode="1", sfrom="3"), [],
                                  HEADER + rows(1, 3) + rows(2, 4)),
    "thresholds": with_settings(settings(dist="1", dkind="0", dcmp="0", dfrom="1",
                                         dto="30", velo="1", vcmp="1", vfrom="0.5",
                                         cal="0.5", interval="2"),
                                ["25", "45", "90", "3", "2"],
                                HEADER + rows(1, 5) + rows(2, 6, dx=0, dy=0) + rows(3, 4)),
    "rotation": with_settings(settings(rot="1", angle="-33.5", cal="1.25"),
                              ["1e9", "359", "180", "0.001", "100"],
                              HEADER + rows(1, 4) + rows(2, 4, dx=-5)),
    "not-finite-settings": with_settings(settings(cal="nan", interval="inf", rot="1",
                                                  angle="-inf", dfrom="1e400", dist="1",
                                                  dcmp="2"),
                                         ["nan", "-2147483648", "inf", "nan", "-5"],
                                         HEADER + rows(1, 3)),
    "huge-settings": with_settings(settings(mode="0", sfrom="-2147483648", sto="2147483647",
                                            cal="1e308", interval="1e-308", rot="1",
                                            angle="1e300"),
                                   ["1e308", "2147483647", "1e308", "1e308", "2147483647"],
                                   HEADER + rows(1, 3) + rows(2, 2)),
    "empty-settings": with_settings([""] * 21, ["", "", "", "", ""], HEADER + rows(1, 2)),
    "short-settings": with_settings(["0", "1"], [], HEADER + rows(1, 2)),
}


def settings_document(options=None, colors=None, sizes=None, fonts=None, tail="</Settings>\n"):
    """A plot settings file as the options dialog writes it, with changes."""
    def element(name, values, changes):
        merged = dict(values)
        merged.update(changes or {})
        return "<%s %s/>" % (name, " ".join('%s="%s"' % kv for kv in merged.items()))

    font = {"family": "Arial", "pointSize": "12", "weight": "0", "italic": "0"}
    fonts = fonts or {}
    text = ('<?xml version="1.0"?><Settings>'
            + element("PlotOptions", {"GridType": "0", "EndpointType": "0",
                                      "CenterOfMassType": "0", "showOnlyEndpoints": "0",
                                      "showCenterofMass": "0", "showPlotInfo": "1",
                                      "showAxisOnEachSide": "0"}, options)
            + element("PlotColors", {"plotColor": "#000000", "endpointColor": "#000000",
                                     "backgroundColor": "#ffffff", "widgetColor": "#c0c0c0",
                                     "gridColor": "#000000", "infoColor": "#ff0000",
                                     "sectorColor": "#00ff00"}, colors)
            + element("PlotSizes", {"sectorLineWidth": "2", "lineWidth": "1",
                                    "endPointSize": "8", "gridInterval": "10"}, sizes)
            + "<Fonts>"
            + "".join(element(name, font, fonts.get(name))
                      for name in ("TitleFont", "axisFont", "scaleFont", "additionalFont"))
            + "</Fonts>" + tail)
    return text.encode("utf-8")


SETTINGS_SEEDS = {
    "defaults": settings_document(),
    "changed": settings_document({"GridType": "5", "EndpointType": "3", "showPlotInfo": "0"},
                                 {"plotColor": "#12ab34", "sectorColor": "#FFFFFF"},
                                 {"lineWidth": "7", "endPointSize": "30", "gridInterval": "0.25"},
                                 {"TitleFont": {"family": "DejaVu Sans", "pointSize": "512",
                                                "weight": "99", "italic": "1"}}),
    "not-finite": settings_document({"GridType": "nan"}, {"plotColor": "#nan"},
                                    {"gridInterval": "nan", "lineWidth": "inf",
                                     "endPointSize": "-inf"},
                                    {"axisFont": {"pointSize": "nan", "weight": "inf"}}),
    "huge": settings_document({"GridType": "2147483648", "EndpointType": "-2147483649"},
                              {"gridColor": "#" + "f" * 300},
                              {"gridInterval": "1e400", "sectorLineWidth": "99999999999"},
                              {"scaleFont": {"pointSize": "2147483647", "weight": "-1",
                                             "family": "x" * 2000}}),
    "empty-values": settings_document({k: "" for k in ("GridType", "showPlotInfo")},
                                      {"infoColor": ""}, {"gridInterval": ""},
                                      {"additionalFont": {"family": "", "pointSize": ""}}),
    "broken-off": settings_document(tail="")[:-40],
    "not-well-formed": b'<?xml version="1.0"?><Settings><PlotOptions GridType="3"><Settings>',
    "lines-between-tags": settings_document().replace(b"><", b">\r\n<"),
    "entities": settings_document(fonts={"TitleFont": {"family": "A&amp;B &#x263A; &lt;"}}),
    "declared-entity": settings_document(fonts={"TitleFont": {"family": "&f;&f;"}}).replace(
        b"<Settings>", b'<!DOCTYPE Settings [<!ENTITY f "' + b"x" * 200 + b'">]><Settings>', 1),
    "longest-values": settings_document(fonts={"axisFont": {"family": "y" * 256}},
                                        colors={"plotColor": "#123412341234",
                                                "gridColor": "#abcdefabc"}),
    "empty": b"",
}


def write(folder, seeds):
    path = os.path.join(ROOT, "fuzz", "seeds", folder)
    os.makedirs(path, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(path, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    write("trackfile", TRACK_SEEDS)
    write("plotsettings", SETTINGS_SEEDS)
