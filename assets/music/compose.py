#!/usr/bin/env python3
"""Writes morva2.score, the issue's tune, from the musical material below.

Run by hand after a change:  python3 assets/music/compose.py > assets/music/morva2.score
The build never runs this; it compiles morva2.score with modc.

The tune: A minor, speed 6 at 125 BPM, four rows to a beat, sixteen rows to a bar,
four bars to a pattern (7.7 s). Channels: 1 drums, 2 bass, 3 chords (arpeggios and
pads), 4 lead. Sections: intro, A (Am F C G), B (F G Em Am), breakdown, A' and a
turnaround that runs straight back into the intro.
"""

KICK, SNARE, HAT, BASS, LEAD, ARP, PAD, PLUCK, OPENHAT = 1, 2, 3, 4, 5, 6, 7, 8, 9

INSTRUMENTS = """\
instrument 1 "kick"
  wave sine
  sweep 180 42
  attack 0
  decay 150
  sustain 0
  release 40
  amplitude 100
  volume 64
  length 2600

instrument 2 "snare"
  wave noise
  attack 0
  decay 160
  sustain 0
  lowpass 2600
  amplitude 100
  volume 52
  length 2000

instrument 3 "hat"
  wave noise
  decay 35
  sustain 0
  amplitude 70
  volume 30
  length 500

instrument 4 "bass"
  wave saw
  cycle 64
  attack 2
  decay 180
  sustain 65
  lowpass 700
  amplitude 100
  volume 56
  length 6000
  loop

instrument 5 "lead"
  wave square
  duty 25
  cycle 32
  attack 6
  decay 250
  sustain 60
  lowpass 2200
  amplitude 100
  volume 52
  length 6000
  loop

instrument 6 "chord"
  wave square
  duty 50
  cycle 32
  attack 2
  decay 120
  sustain 35
  lowpass 1600
  amplitude 70
  volume 34
  length 4000
  loop

instrument 7 "pad"
  wave saw
  cycle 32
  attack 350
  decay 400
  sustain 75
  lowpass 900
  amplitude 80
  volume 40
  length 12000
  loop

instrument 8 "pluck"
  wave triangle
  cycle 32
  attack 1
  decay 400
  sustain 0
  release 50
  amplitude 100
  volume 50
  length 5000

instrument 9 "open hat"
  wave noise
  decay 160
  sustain 0
  amplitude 55
  volume 26
  length 1800
"""

# Chords: root note for the bass (octave 1 or 2), arpeggio effect, root for the chord
# channel.
CHORDS = {
    "Am": ("A-1", "037", "A-1"),
    "F": ("F-1", "047", "F-1"),
    "C": ("C-2", "047", "C-2"),
    "G": ("G-1", "047", "G-1"),
    "Em": ("E-1", "037", "E-1"),
    "E": ("E-1", "047", "E-1"),
    "Dm": ("D-1", "037", "D-1"),
}

NOTES = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]


def up(note, semitones):
    index = NOTES.index(note[:2]) + 12 * (int(note[2]) - 1) + semitones
    return NOTES[index % 12] + str(index // 12 + 1)


class Pattern:
    def __init__(self):
        self.rows = [[None] * 4 for _ in range(64)]

    def put(self, row, channel, note="---", ins=None, vol=None, fx=None):
        self.rows[row][channel] = (note, ins, vol, fx)

    def fx(self, row, channel, fx):
        note, ins, vol, _ = self.rows[row][channel] or ("---", None, None, None)
        self.rows[row][channel] = (note, ins, vol, fx)

    def text(self, number, comment):
        lines = [f"pattern {number}    # {comment}"]
        for r, row in enumerate(self.rows):
            if all(c is None for c in row):
                continue
            cells = []
            for c in row:
                note, ins, vol, fx = c or ("---", None, None, None)
                cells.append(f" {note} {ins:02d}" if ins else f" {note} ..")
                cells[-1] += f" {vol:02d}" if vol is not None else " .."
                cells[-1] += f" {fx} " if fx else " ... "
            lines.append((f"  {r:02d} |" + "|".join(cells)).rstrip())
        return "\n".join(lines)


# --- drums --------------------------------------------------------------------

def drums(p, style, fill=False):
    for bar in range(4):
        base = 16 * bar
        last = fill and bar == 3
        if style == "hats":
            for s in range(0, 16, 2):
                p.put(base + s, 0, "C-3", HAT, 24 if s % 4 else 34)
            continue
        if style == "heartbeat":
            p.put(base, 0, "C-2", KICK, 48)
            p.put(base + 10, 0, "C-2", KICK, 30)
            continue
        pattern = {0: KICK, 2: HAT, 4: SNARE, 6: HAT, 8: KICK, 10: KICK, 12: SNARE, 14: HAT}
        if style == "busy":
            pattern.update({3: HAT, 7: KICK, 11: HAT, 14: OPENHAT, 15: HAT})
        for s, ins in sorted(pattern.items()):
            if last and s >= 8:
                break
            note = "C-2" if ins in (KICK, SNARE) else "C-3"
            vol = {KICK: 64, SNARE: 52, HAT: 32, OPENHAT: 28}[ins]
            if ins == HAT and s % 4 == 3:
                vol = 20
            p.put(base + s, 0, note, ins, vol)
        if last:  # a snare run into the next pattern
            for s, vol in zip(range(8, 16), [34, 38, 42, 46, 50, 54, 58, 64]):
                p.put(base + s, 0, "D-2" if s < 12 else "E-2", SNARE, vol)


def snare_build(p):
    """Bars of rising snares for the end of the breakdown."""
    steps = [(0, 8), (8, 8), (16, 4), (20, 4), (24, 4), (28, 4), (32, 2), (48, 1)]
    vol = 10
    for start, every in steps:
        end = {0: 8, 8: 16, 16: 20, 20: 24, 24: 28, 28: 32, 32: 48, 48: 64}[start]
        for r in range(start, end, every):
            p.put(r, 0, "C-2", SNARE, min(vol, 64))
            vol += 1 if every == 1 else 2
    p.put(0, 0, "C-2", KICK, 56)
    p.put(16, 0, "C-2", KICK, 56)
    p.put(32, 0, "C-2", KICK, 60)


# --- bass ---------------------------------------------------------------------

def bass(p, chords, style):
    for bar, chord in enumerate(chords):
        root = CHORDS[chord][0]
        octave = up(root, 12)
        base = 16 * bar
        if style == "whole":
            p.put(base, 1, root, BASS)
        elif style == "eighths":
            for s in range(0, 16, 2):
                p.put(base + s, 1, octave if s in (2, 6, 10, 14) else root, BASS,
                      None if s in (0, 8) else 44)
        elif style == "drive":
            last = up(root, 10) if chord.endswith("m") else up(root, 7)
            for s, note in [(0, root), (3, root), (6, octave), (8, root), (10, up(root, 7)),
                            (12, octave), (14, last)]:
                p.put(base + s, 1, note, BASS, None if s in (0, 8) else 48)
        elif style == "breath":
            p.put(base, 1, root, BASS, 40)
            p.put(base + 12, 1, "---", None, None, "A02")


# --- chords -------------------------------------------------------------------

def arpeggio(p, chords, rhythm):
    for bar, chord in enumerate(chords):
        _, arp, root = CHORDS[chord]
        base = 16 * bar
        for s in range(16):
            if s in rhythm:
                p.put(base + s, 2, root, ARP, None, arp)
            else:
                p.put(base + s, 2, "---", None, None, arp)


def pads(p, chords, voice=0):
    """Long pad notes: voice 0 the root an octave up, 1 the third."""
    for bar, chord in enumerate(chords):
        _, arp, root = CHORDS[chord]
        note = up(root, 12) if voice == 0 else up(root, 12 + int(arp[1], 16))
        p.put(16 * bar, 2, note, PAD)


# --- melody -------------------------------------------------------------------

def melody(p, phrase, ins=LEAD, channel=3, vibrato_long=True, shift=0):
    """phrase: per bar a list of (step, note, length[, "glide"]); a note ends by
    volume 0 when the next one does not follow at once. Long notes get a vibrato;
    a gliding note slides from the one before it (tone portamento)."""
    events = []
    for bar, notes in enumerate(phrase):
        for step, note, length, *how in notes:
            events.append((16 * bar + step, up(note, shift) if shift else note, length, how))
    for i, (row, note, length, how) in enumerate(events):
        nxt = events[i + 1][0] if i + 1 < len(events) else 64
        if "glide" in how:  # slide from the note before, without striking again
            p.put(row, channel, note, None, None, "318")
            for r in range(row + 1, min(row + 3, nxt)):
                p.fx(r, channel, "300")
            continue
        p.put(row, channel, note, ins)
        if vibrato_long and length >= 6 and ins == LEAD:
            for r in range(row + 3, min(row + length, nxt, 64)):
                p.fx(r, channel, "4A3" if r < row + 6 else "4A4")
        if row + length < nxt and row + length < 64:
            p.fx(row + length, channel, "C00")


A1 = [
    [(0, "E-3", 4), (4, "A-3", 2), (6, "G-3", 2), (8, "E-3", 4), (12, "C-3", 2), (14, "D-3", 2)],
    [(0, "C-3", 6), (6, "A-2", 2), (8, "C-3", 2), (10, "F-3", 4), (14, "E-3", 2)],
    [(0, "E-3", 4), (4, "G-3", 4), (8, "E-3", 2), (10, "D-3", 2), (12, "C-3", 4)],
    [(0, "D-3", 8), (8, "B-2", 4), (12, "G-2", 2), (14, "B-2", 2)],
]
A2 = [
    [(0, "C-3", 4), (4, "E-3", 2), (6, "A-3", 6), (12, "G-3", 2), (14, "A-3", 2)],
    [(0, "A-3", 4), (4, "F-3", 4), (8, "C-3", 4), (12, "F-3", 2), (14, "G-3", 2)],
    [(0, "E-3", 2), (2, "D-3", 2), (4, "C-3", 4), (8, "G-2", 4), (12, "C-3", 2), (14, "D-3", 2)],
    [(0, "B-2", 4), (4, "D-3", 4), (8, "G-3", 8)],
]
A3 = A2[:3] + [[(0, "B-2", 4), (4, "C-3", 2), (6, "B-2", 2), (8, "A-2", 8)]]
B1 = [
    [(0, "F-3", 3), (3, "F-3", 3), (6, "G-3", 2), (8, "A-3", 6), (14, "G-3", 2)],
    [(0, "G-3", 3), (3, "G-3", 3), (6, "A-3", 2), (8, "B-3", 6), (14, "A-3", 2)],
    [(0, "G-3", 4), (4, "E-3", 4), (8, "B-2", 4), (12, "E-3", 4)],
    [(0, "A-3", 12), (12, "G-3", 2), (14, "E-3", 2)],
]
B2 = B1[:2] + [
    [(0, "G-3", 2), (2, "A-3", 2), (4, "G-3", 2), (6, "E-3", 2), (8, "D-3", 4), (12, "B-2", 4)],
    [(0, "G#2", 4), (4, "B-2", 4), (8, "E-3", 8)],
]
# The breakdown's plucked line: sparse, answering itself.
BREAK1 = [
    [(0, "A-2", 3), (3, "C-3", 3), (6, "E-3", 4), (12, "D-3", 4)],
    [(0, "C-3", 3), (3, "A-2", 3), (6, "F-2", 4), (12, "G-2", 4)],
    [(0, "E-3", 3), (3, "G-3", 3), (6, "C-3", 4), (12, "E-3", 4)],
    [(0, "D-3", 6), (6, "B-2", 6), (12, "G-2", 4)],
]
BREAK2 = [
    [(0, "A-2", 2), (2, "C-3", 2), (4, "E-3", 2), (6, "A-3", 6), (12, "G-3", 4)],
    [(0, "F-3", 2), (2, "E-3", 2), (4, "C-3", 2), (6, "A-2", 6), (12, "C-3", 4)],
    [(0, "G-3", 2), (2, "E-3", 2), (4, "C-3", 2), (6, "G-2", 6), (12, "C-3", 4)],
    [(0, "D-3", 8), (8, "B-2", 8)],
]
# A': the theme and its answer ornamented, with glides up into the high notes and
# a falling run at the end of the answer.
A5 = [
    [(0, "E-3", 4), (4, "A-3", 2, "glide"), (6, "G-3", 2), (8, "E-3", 3), (11, "D-3", 1),
     (12, "C-3", 2), (14, "D-3", 2)],
    [(0, "C-3", 6), (6, "A-2", 2), (8, "C-3", 2), (10, "F-3", 4, "glide"), (14, "E-3", 2)],
    [(0, "E-3", 2), (2, "G-3", 2, "glide"), (4, "C-3", 2), (6, "G-3", 2), (8, "E-3", 2),
     (10, "D-3", 2), (12, "C-3", 4)],
    [(0, "D-3", 6), (6, "E-3", 2), (8, "D-3", 2), (10, "B-2", 2), (12, "G-2", 2), (14, "B-2", 2)],
]
A6 = [
    [(0, "C-3", 4), (4, "E-3", 2), (6, "A-3", 6, "glide"), (12, "G-3", 2), (14, "A-3", 2)],
    [(0, "A-3", 4), (4, "F-3", 4), (8, "C-3", 4), (12, "F-3", 2), (14, "G-3", 2)],
    [(0, "E-3", 2), (2, "D-3", 2), (4, "C-3", 4), (8, "G-2", 4), (12, "C-3", 2), (14, "D-3", 2)],
    [(0, "B-2", 4), (4, "D-3", 4), (8, "G-3", 4, "glide"), (12, "F-3", 1), (13, "E-3", 1),
     (14, "D-3", 1), (15, "B-2", 1)],
]

# The last A: the phrase once more, a turn on G that leads into the intro's A minor.
A4 = A1[:3] + [[(0, "D-3", 4), (4, "E-3", 2), (6, "D-3", 2), (8, "B-2", 4), (12, "G#2", 4)]]

A_CHORDS = ["Am", "F", "C", "G"]
B_CHORDS = ["F", "G", "Em", "Am"]
B_TURN = ["F", "G", "Em", "E"]
END_CHORDS = ["Am", "F", "C", "E"]


def build():
    pats = []

    def new(comment, make):
        p = Pattern()
        make(p)
        pats.append((p, comment))
        return len(pats) - 1

    def intro1(p):
        drums(p, "hats")
        p.put(0, 0, "C-3", HAT, None, "F06")  # speed 6 ...
        p.put(0, 3, "---", None, None, "C00")  # the turnaround's last lead note ends
        bass(p, A_CHORDS, "whole")
        p.fx(0, 1, "F7D")                   # ... at 125 BPM, set again at every loop
        arpeggio(p, A_CHORDS, {0, 6, 12})

    def intro2(p):
        drums(p, "beat", fill=True)
        bass(p, A_CHORDS, "eighths")
        arpeggio(p, A_CHORDS, {0, 6, 12})
        melody(p, [[], [], [], [(8, "E-2", 2), (10, "G-2", 2), (12, "B-2", 2), (14, "D-3", 2)]])

    def section(chords, phrase, style="beat", bass_style="eighths", rhythm={0, 3, 6, 10, 12},
                fill=False, shift=0):
        def make(p):
            drums(p, style, fill)
            bass(p, chords, bass_style)
            arpeggio(p, chords, rhythm)
            melody(p, phrase, shift=shift)
        return make

    def breakdown1(p):
        bass(p, A_CHORDS, "breath")
        pads(p, A_CHORDS)
        melody(p, BREAK1, ins=PLUCK)
        drums(p, "hats")

    def breakdown2(p):
        bass(p, A_CHORDS, "whole")
        pads(p, A_CHORDS, voice=1)
        melody(p, BREAK2, ins=PLUCK)
        snare_build(p)

    def turnaround(p):
        section(END_CHORDS, A4, style="busy", fill=True)(p)
        p.fx(63, 3, "B00")  # back to the intro, nothing in between

    intro_a = new("intro: hats, bass and chords", intro1)
    intro_b = new("intro: the beat comes in", intro2)
    a1 = new("A: the theme", section(A_CHORDS, A1))
    a2 = new("A: its answer", section(A_CHORDS, A2, fill=True))
    a3 = new("A: the answer coming home", section(A_CHORDS, A3, fill=True))
    b1 = new("B: up a step", section(B_CHORDS, B1, style="busy", bass_style="drive",
                                     rhythm={0, 2, 4, 6, 8, 10, 12, 14}))
    b2 = new("B: turning to E", section(B_TURN, B2, style="busy", bass_style="drive",
                                        rhythm={0, 2, 4, 6, 8, 10, 12, 14}, fill=True))
    d1 = new("breakdown: pads and a plucked line", breakdown1)
    d2 = new("breakdown: the snares build", breakdown2)
    a5 = new("A': the theme over the busy beat", section(A_CHORDS, A5, style="busy",
                                                         bass_style="drive",
                                                         rhythm={0, 2, 3, 6, 8, 10, 11, 14}))
    a6 = new("A': the answer over the busy beat", section(A_CHORDS, A6, style="busy",
                                                          bass_style="drive",
                                                          rhythm={0, 2, 3, 6, 8, 10, 11, 14},
                                                          fill=True))
    end = new("turnaround into the intro", turnaround)

    order = [intro_a, intro_b, a1, a2, a1, a3, b1, b2, b1, b2, d1, d2, a5, a6, a5, a3, end]
    return pats, order


def main():
    pats, order = build()
    print("# Generated by compose.py (python3 assets/music/compose.py > morva2.score);"
          " edit compose.py, not this file.")
    print('title "morva two"')
    print()
    print(INSTRUMENTS)
    print("# row | drums          | bass           | chords         | lead")
    for number, (p, comment) in enumerate(pats):
        print(p.text(number, comment))
        print()
    print("order " + " ".join(str(n) for n in order))


if __name__ == "__main__":
    main()
