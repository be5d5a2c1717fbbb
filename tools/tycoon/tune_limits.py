#!/usr/bin/env python3
"""Prints the design table's `tune` lines that bring a stage bot report inside the balance rules.

    tune_limits.py REPORT [--design FILE]

REPORT is the bot's build/bot/report.csv of a full run (scripts/bot-all) on the content the table gives now.
What the bot needs to reach a goal (seconds, or customers that came) does not depend on the limit, so a
limit L leaves 1 - needed / L of itself at the goal. The stages of a section are taken in order: each keeps
its limit when it is inside the rules (against the A before it, or its own A, as already settled), or
takes the nearest limit that is. Every stage whose limit then differs from what the curves give gets a
line; replace the table's `tune` lines with the output, regenerate and run scripts/bot-all again.
"""

import argparse
import csv
import math
import os
import sys

import generate

# The bot's balance rules (tools/tycoon_bot/BalanceRules.h), with a little room so that rounding in the
# report cannot put a stage on the wrong side.
LEAST_MARGIN = 0.05
MOST_MARGIN = 0.60
RISE_SLACK = 0.08
ROOM = 0.002


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('report')
    parser.add_argument('--design', default=os.path.join(generate.HERE, 'design.txt'))
    args = parser.parse_args()
    design = generate.parse_design(args.design)
    design['tunes'] = {}
    content = generate.Content(design)
    generate.check_design(content)
    content.generate()
    with open(args.report, encoding='utf-8') as f:
        rows = {row['stage']: row for row in csv.DictReader(f)}

    lines, stuck = [], []
    for section in range(generate.STAGES // generate.SECTION_STAGES):
        margins = {}
        before = None  # the margin of the A before, in this section
        for stage in range(section * generate.SECTION_STAGES, (section + 1) * generate.SECTION_STAGES):
            for sub in range(len(generate.SUBS)):
                name = '%d-%d' % (stage + 1, sub + 1)
                row = rows.get(name)
                if row is None or row['cleared'] != '1':
                    raise SystemExit('tune_limits.py: %s is not cleared in the report' % name)
                if row['bonus'] == '1':
                    if sub == 0:
                        before = None
                    continue
                facts = content.facts[(stage, sub)]
                timed = row['limit_kind'] == '0'
                needed = int(row['limit']) - int(row['left_at_goal'])
                if timed:
                    authored = min(240, max(30, 5 * math.ceil(facts['pass_seconds'] / 5)))
                    choices = range(30, 241, 5)
                else:
                    authored = len(facts['customers'])
                    choices = range(max(1, needed), authored + 1)
                most = MOST_MARGIN - ROOM
                if sub == 0 and before is not None:
                    most = min(most, before + RISE_SLACK - ROOM)
                if sub > 0 and (stage, 0) in margins:
                    most = min(most, margins[(stage, 0)] - ROOM)
                ok = [limit for limit in choices if LEAST_MARGIN + ROOM <= 1 - needed / limit <= most]
                current = int(row['limit'])
                if not ok:
                    stuck.append(name)
                    limit = current
                else:
                    limit = current if current in ok else min(ok, key=lambda l: (abs(l - current), l))
                margins[(stage, sub)] = 1 - needed / limit
                if sub == 0:
                    before = margins[(stage, sub)]
                if limit == authored:
                    continue
                # The factor that gives this limit once the generator rounds it.
                if timed:
                    factor = round((limit - 2.5) / facts['pass_seconds'], 3)
                    assert 5 * math.ceil(facts['pass_seconds'] * factor / 5) == limit
                else:
                    factor = round(limit / authored, 3)
                    assert round(authored * factor) == limit
                lines.append('tune %-6s limit=%.3f  # %s %d -> %d: %.0f %% -> %.0f %%' % (
                    name, factor, 'seconds' if timed else 'customers', authored, limit,
                    100 * (1 - needed / authored), 100 * margins[(stage, sub)]))
    print('\n'.join(lines))
    if stuck:
        print('tune_limits.py: no limit keeps the rules for ' + ', '.join(stuck), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
