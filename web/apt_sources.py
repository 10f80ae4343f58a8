#!/usr/bin/env python3
"""Writes the web build's own apt sources: every binary (deb) entry of the machine's apt
configuration, as a source (deb-src) entry with the same addresses, suites, components and
keys. The machine's files are only read.

    apt_sources.py APT_DIR     writes APT_DIR/sources.list.d/debian-src.sources and an
                               empty APT_DIR/sources.list

Exit status 1 when the machine has no deb entries at all.
"""
import glob
import os
import sys

ETC = os.environ.get("STORY_APT_ETC", "/etc/apt")


def deb822_stanzas(text):
    """The stanzas of a deb822 file as lists of (field, raw lines)."""
    stanzas, fields = [], []
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        if not line.strip():
            if fields:
                stanzas.append(fields)
            fields = []
            continue
        if line[0] in " \t" and fields:
            fields[-1][1].append(line)  # a continuation (an inline key, a long list)
            continue
        name, _, _ = line.partition(":")
        fields.append((name.strip().lower(), [line]))
    if fields:
        stanzas.append(fields)
    return stanzas


def from_deb822(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for stanza in deb822_stanzas(f.read()):
            values = {name: lines for name, lines in stanza}
            types = values.get("types", ["Types:"])[0].split(":", 1)[1].split()
            enabled = values.get("enabled", ["Enabled: yes"])[0].split(":", 1)[1].strip().lower()
            if "deb" not in types or enabled == "no":
                continue
            lines = ["Types: deb-src"]
            for name, raw in stanza:
                if name in ("types", "enabled"):
                    continue
                lines.extend(raw)
            out.append("\n".join(lines))
    return out


def from_one_line(path):
    """Entries of an old-style list: "deb [options] URI SUITE COMPONENT..."."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if not words or words[0] != "deb":
                continue
            rest = words[1:]
            options = {}
            if rest and rest[0].startswith("["):
                opts = []
                while rest:
                    word = rest.pop(0)
                    opts.append(word.strip("[]"))
                    if word.endswith("]"):
                        break
                for opt in " ".join(opts).split():
                    key, _, value = opt.partition("=")
                    options[key.lower()] = value
            if len(rest) < 2:
                continue
            lines = ["Types: deb-src", "URIs: " + rest[0], "Suites: " + rest[1]]
            if len(rest) > 2:
                lines.append("Components: " + " ".join(rest[2:]))
            if "signed-by" in options:
                lines.append("Signed-By: " + options["signed-by"])
            out.append("\n".join(lines))
    return out


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    apt_dir = sys.argv[1]
    entries = []
    for path in sorted(glob.glob(os.path.join(ETC, "sources.list.d", "*.sources"))):
        entries += from_deb822(path)
    lists = [os.path.join(ETC, "sources.list")] + sorted(glob.glob(os.path.join(ETC, "sources.list.d", "*.list")))
    for path in lists:
        if os.path.isfile(path):
            entries += from_one_line(path)
    if not entries:
        return 1
    os.makedirs(os.path.join(apt_dir, "sources.list.d"), exist_ok=True)
    with open(os.path.join(apt_dir, "sources.list"), "w", encoding="utf-8"):
        pass
    target = os.path.join(apt_dir, "sources.list.d", "debian-src.sources")
    with open(target + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n\n".join(entries) + "\n")
    os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
