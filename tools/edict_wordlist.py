#!/usr/bin/python3
"""Build the raw word list and the NG-word list from Debian's EDICT file.

EDICT (the classic, non-EDICT2 layout) holds one headword/reading pair per
line, EUC-JP encoded:

    KANJI [KANA] /(pos) (1) gloss/gloss/(pos) (2) gloss/(P)/
    KANA /(pos) gloss/(P)/

A line without a bracketed reading is a kana headword that is its own
reading. "(P)" marks the pair as common. Every line is already a single
(display form, reading) pair, so each qualifying line gives one entry.

Outputs (UTF-8 without byte-order mark, LF line ends, no final line feed so
that splitting at LF never yields an empty piece):

  Client/Resources/Texts/Word/WordList.txt   "reading ： word" per line
  Client/Resources/Texts/Word/NgWord.txt     one NG fragment per line

Usage: tools/edict_wordlist.py [--edict PATH] [--out DIR]
"""

import argparse
import os
import re
import sys

DEFAULT_EDICT = "/usr/share/edict/edict"
REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(REPO_ROOT, "Client", "Resources", "Texts", "Word")

SEPARATOR = " ： "
MIN_KANA = 2
MAX_KANA = 8

# Hiragana ぁ..ゖ, katakana ァ..ヶ (the range the word-list tool folds to
# hiragana) and the long-vowel mark. Iteration marks, ヷ..ヺ and the middle
# dot are left out: they have no hiragana counterpart in that folding.
KANA_RE = re.compile(r"^[\u3041-\u3096\u30A1-\u30F6\u30FC]+$")
# ASCII and full-width Latin letters and digits.
LATIN_OR_DIGIT_RE = re.compile(r"[0-9A-Za-z\uFF10-\uFF19\uFF21-\uFF3A\uFF41-\uFF5A]")
# Characters that would break the "reading ： word" line format.
FORMAT_BREAKING_RE = re.compile(r"[\s：]")
# Characters that act as pattern syntax when an NG line is used as a
# regular-expression fragment.
PATTERN_CHARS_RE = re.compile(r"[\\^$.|?*+()\[\]{}]")
# "KANJI [KANA] /senses/" or "KANA /senses/".
LINE_RE = re.compile(r"^(\S+)(?: \[([^\]]+)\])? /(.*)/$")
# The parenthesised tag groups that open a field, e.g. "(n,vs) (1) (uk) ".
LEADING_TAGS_RE = re.compile(r"^(?:\([^()]*\) )+")
SENSE_NUMBER_RE = re.compile(r"^\d+$")
VULGAR_TAGS = {"vulg", "X"}


def parse_senses(field_text):
    """Split the slash-separated fields into senses, each the set of tags
    that open its fields. A field whose tags hold "(N)" starts sense N; the
    glosses that follow belong to it. Also returns whether "(P)" is there."""
    senses = [set()]
    common = False
    for field in field_text.split("/"):
        if field == "(P)":
            common = True
            continue
        m = LEADING_TAGS_RE.match(field + " ")
        if not m:
            continue
        groups = re.findall(r"\(([^()]*)\)", m.group(0))
        if any(SENSE_NUMBER_RE.match(g) for g in groups) and senses[-1]:
            senses.append(set())
        for g in groups:
            senses[-1].update(t.strip() for t in g.split(","))
    return senses, common


def parse_line(line):
    """Return (headword, reading, senses, is_common) or None for lines that
    are not dictionary entries."""
    m = LINE_RE.match(line)
    if not m:
        return None
    headword, reading, field_text = m.group(1), m.group(2), m.group(3)
    senses, common = parse_senses(field_text)
    return headword, reading or headword, senses, common


def is_word_entry(headword, reading, senses, common):
    return (common
            and any("n" in tags for tags in senses)
            and KANA_RE.match(reading) is not None
            and MIN_KANA <= len(reading) <= MAX_KANA
            and not LATIN_OR_DIGIT_RE.search(headword)
            and not FORMAT_BREAKING_RE.search(headword))


def is_too_short_fragment(fragment):
    """One character of any script, or two kana: such fragments occur inside
    hundreds of ordinary words (しゃ in 会社, 己 in 自己)."""
    return len(fragment) == 1 or (len(fragment) == 2 and KANA_RE.match(fragment))


def build(lines):
    """Return (sorted (reading, word) pairs, sorted NG fragments, sorted
    fragments left out as too short)."""
    words = set()
    ng = set()
    for line in lines:
        parsed = parse_line(line)
        if parsed is None:
            continue
        headword, reading, senses, common = parsed
        if is_word_entry(headword, reading, senses, common):
            words.add((reading, headword))
        # Only words whose main (first) sense is vulgar: a secondary slang
        # sense (息子, 鮪, 駅弁) does not make the word itself unfit.
        if senses[0] & VULGAR_TAGS:
            ng.update((reading, headword))
    too_short = sorted(f for f in ng if is_too_short_fragment(f))
    # Escape pattern characters so each fragment matches only itself.
    fragments = sorted(PATTERN_CHARS_RE.sub(lambda c: "\\" + c.group(0), f)
                       for f in ng if f and not is_too_short_fragment(f))
    return sorted(words), fragments, too_short


def read_edict(path):
    with open(path, "rb") as f:
        data = f.read()
    return data.decode("euc_jp").splitlines()


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--edict", default=DEFAULT_EDICT, help="EDICT file (EUC-JP)")
    parser.add_argument("--out", default=DEFAULT_OUT, help="output folder")
    args = parser.parse_args()

    try:
        lines = read_edict(args.edict)
    except (OSError, UnicodeDecodeError) as e:
        print(f"cannot read {args.edict}: {e}", file=sys.stderr)
        return 1

    words, fragments, too_short = build(lines)
    os.makedirs(args.out, exist_ok=True)
    write_lines(os.path.join(args.out, "WordList.txt"),
                [reading + SEPARATOR + word for reading, word in words])
    write_lines(os.path.join(args.out, "NgWord.txt"), fragments)
    print(f"WordList.txt: {len(words)} entries")
    print(f"NgWord.txt: {len(fragments)} fragments "
          f"(left out as too short: {' '.join(too_short)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
