#!/usr/bin/python3
"""Checks of the EDICT word-list extraction. Run: /usr/bin/python3 tools/test_edict_wordlist.py"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import edict_wordlist as E  # noqa: E402


class BuildTest(unittest.TestCase):
    def test_word_entries(self):
        cases = [
            # (EDICT line, expected (reading, word) or None)
            ("卵 [たまご] /(n) (1) eggs/egg/(n) (2) (hen's) egg/(P)/", ("たまご", "卵")),
            ("タバコ /(n) (1) (uk) tobacco/(P)/", ("タバコ", "タバコ")),
            ("卑劣 [ひれつ] /(adj-na,n) mean/(P)/", ("ひれつ", "卑劣")),
            ("煙草 [たばこ] /(gikun) (n) (1) (uk) tobacco/(P)/", ("たばこ", "煙草")),
            ("卵 [らん] /(n) (zool) ovum/", None),                      # not common
            ("今日 [きょう] /(n-t) today/(P)/", None),                  # not a plain noun
            ("掘る [ほる] /(v5r,vt) (1) to dig/(P)/", None),            # verb
            ("胃 [い] /(n) stomach/(P)/", None),                        # one kana
            ("株式会社 [かぶしきがいしゃだいひょう] /(n) x/(P)/", None),  # nine kana
            ("１０月 [じゅうがつ] /(n) October/(P)/", None),            # digit
            ("Ｔシャツ [ティーシャツ] /(n) T-shirt/(P)/", None),        # Latin letter
            ("今・日 [きょう・び] /(n) x/(P)/", None),                  # middle dot in reading
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                words, _, _ = E.build([line])
                self.assertEqual(words, [expected] if expected else [])

    def test_ng_fragments_come_from_words_whose_main_sense_is_vulgar(self):
        lines = [
            "ちんこ /(n) (1) (col) (vulg) (chn) penis/(n) (2) (ktb:) practice/",
            "息子 [むすこ] /(n) (1) son/(n) (2) (vulg) penis/(P)/",
            "汝 [しゃ] /(n) (arch) (vulg) you/",
            "糞 [くそ] /(n) (vulg) shit/",
        ]
        _, fragments, too_short = E.build(lines)
        self.assertEqual(fragments, ["ちんこ"])
        self.assertEqual(too_short, ["くそ", "しゃ", "汝", "糞"])

    def test_duplicates_collapse_and_order_is_by_reading_then_word(self):
        lines = [
            "藍 [あい] /(n) indigo/(P)/",
            "愛 [あい] /(n) love/(P)/",
            "愛 [あい] /(n) love/(P)/",
            "アイス /(n) ice/(P)/",
        ]
        words, _, _ = E.build(lines)
        self.assertEqual(words, [("あい", "愛"), ("あい", "藍"), ("アイス", "アイス")])


if __name__ == "__main__":
    unittest.main()
