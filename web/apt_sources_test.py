#!/usr/bin/env python3
"""Checks apt_sources.py on apt configurations written here: which entries become source
entries, and that their addresses, suites, components and keys are carried over as they
stand (inline keys included)."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def run(files):
    """apt_sources.py on an /etc/apt holding files; (exit status, the written entries)."""
    with tempfile.TemporaryDirectory() as etc, tempfile.TemporaryDirectory() as out:
        os.makedirs(os.path.join(etc, "sources.list.d"))
        for name, text in files.items():
            with open(os.path.join(etc, name), "w", encoding="utf-8") as f:
                f.write(text)
        env = dict(os.environ, STORY_APT_ETC=etc)
        r = subprocess.run([sys.executable, os.path.join(HERE, "apt_sources.py"), out], env=env)
        target = os.path.join(out, "sources.list.d", "debian-src.sources")
        text = ""
        if os.path.exists(target):
            with open(target, encoding="utf-8") as f:
                text = f.read()
        return r.returncode, [e for e in text.strip().split("\n\n") if e]


class AptSources(unittest.TestCase):
    def test_deb822_entries_become_source_entries_with_their_own_fields(self):
        status, entries = run({"sources.list.d/debian.sources": (
            "Types: deb\n"
            "# a comment between fields\n"
            "URIs: http://mirror.example/debian\n"
            "Suites: bookworm bookworm-updates\n"
            "Components: main\n"
            "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
            "\n"
            "Types: deb deb-src\n"
            "URIs: http://mirror.example/security\n"
            "Suites: bookworm-security\n"
            "Components: main contrib\n"
            "Signed-By:\n"
            " -----BEGIN PGP PUBLIC KEY BLOCK-----\n"
            " .\n"
            " mQINBF\n"
            " -----END PGP PUBLIC KEY BLOCK-----\n"
            "\n"
            "Types: deb\n"
            "Enabled: no\n"
            "URIs: http://disabled.example/\n"
            "Suites: bookworm\n"
            "Components: main\n"
            "\n"
            "Types: deb-src\n"
            "URIs: http://only-sources.example/\n"
            "Suites: bookworm\n"
            "Components: main\n")})
        self.assertEqual(status, 0)
        self.assertEqual(len(entries), 2, "the disabled stanza and the source-only stanza add nothing")
        self.assertEqual(entries[0].splitlines(), [
            "Types: deb-src", "URIs: http://mirror.example/debian", "Suites: bookworm bookworm-updates",
            "Components: main", "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"])
        self.assertIn(" -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mQINBF", entries[1], "an inline key stays whole")
        self.assertNotIn("comment", "\n".join(entries))

    def test_one_line_lists_keep_their_key_and_skip_what_is_not_deb(self):
        status, entries = run({"sources.list": (
            "# deb http://commented.example/ bookworm main\n"
            "deb [arch=amd64 signed-by=/usr/share/keyrings/k.gpg] http://mirror.example/debian bookworm main\n"
            "deb-src http://mirror.example/debian bookworm main\n"
            "deb http://mirror.example/debian\n"
            "deb http://mirror.example/debian bookworm-updates main non-free # trailing words\n")})
        self.assertEqual(status, 0)
        self.assertEqual(entries, [
            "Types: deb-src\nURIs: http://mirror.example/debian\nSuites: bookworm\nComponents: main\n"
            "Signed-By: /usr/share/keyrings/k.gpg",
            "Types: deb-src\nURIs: http://mirror.example/debian\nSuites: bookworm-updates\nComponents: main non-free",
        ])

    def test_no_deb_entries_is_an_error(self):
        status, entries = run({"sources.list": "# nothing\n"})
        self.assertEqual(status, 1)
        self.assertEqual(entries, [])


if __name__ == "__main__":
    unittest.main(verbosity=0)
