#!/usr/bin/env python3
"""Keeps the player's areas in one include order.

The order is read from player/README.md (the numbered list under "Area
order"): an area may include only areas listed after it. The screen areas
(those between the start-up and the shell) also include no other screen
area's form header (frm*.h): they drive another screen through its typed
interface in shell/. Prints each include that breaks a rule and exits 1
when there is one.
"""
import os
import re
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
player = os.path.join(root, "player")


def read_order():
    order = []
    in_list = False
    with open(os.path.join(player, "README.md"), encoding="utf-8") as readme:
        for line in readme:
            if line.startswith("## "):
                in_list = line.strip() == "## Area order"
                continue
            m = re.match(r"\s*\d+\.\s+`([a-z0-9_]+)/`", line)
            if in_list and m:
                order.append(m.group(1))
    return order


def main():
    order = read_order()
    if not order:
        print("check-area-order: no area order found in player/README.md")
        return 1
    rank = {area: i for i, area in enumerate(order)}
    include = re.compile(r'#include\s+"player/([a-z0-9_]+)/([^"]*)"')
    # The screens: every area after the start-up and before the shell.
    screens = set(order[1:order.index("shell")]) if "shell" in order else set()
    bad = []
    for area in sorted(os.listdir(player)):
        folder = os.path.join(player, area)
        if not os.path.isdir(folder):
            continue
        if area not in rank:
            bad.append(f"player/{area}/ is not in the area order")
            continue
        for dirpath, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        m = include.search(line)
                        if not m or m.group(1) == area:
                            continue
                        target = m.group(1)
                        rel = os.path.relpath(path, root)
                        if target not in rank or rank[target] < rank[area]:
                            bad.append(f"{rel}:{number}: {area} includes {target}, which is above it")
                        elif area in screens and target in screens and os.path.basename(m.group(2)).startswith("frm"):
                            bad.append(f"{rel}:{number}: the screen area {area} includes the form {m.group(2)} of {target}")
    for line in bad:
        print(line)
    print(f"check-area-order: {len(bad)} include(s) against the order {' > '.join(order)}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
