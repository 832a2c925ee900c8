#!/usr/bin/env python3
# Writes the walkthrough key scripts of this folder from the delivered data set
# (run from the repository root after changing menus, models or the code table):
#   tour.keys      every frame, every element with each type and mode
#   models.keys    every code-table row built in model building and integrated
#   equation.keys  the investigation (used with --equation N): information, one
#                  integration run, archive
import re, os
HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, '..', '..', 'data')

def ints(path):
    return [int(v) for v in re.findall(r'-?\d+', open(path, encoding='utf-8').read())]

rows = ints(os.path.join(DATA, 'kodtabl.dat'))
rows = [rows[i * 17:(i + 1) * 17] for i in range(33)]

# types and modes per element from el_mod.dat
types = {}
el = None
lines = open(os.path.join(DATA, 'el_mod.dat'), encoding='utf-8').read().split('\n')
i = 0
while i < len(lines):
    l = lines[i]
    if l.startswith('%'):
        el, n = map(int, l[1:].split()); types[el] = {}; i += 1
        for _ in range(n):
            t, k = map(int, lines[i].split()); types[el][t] = k; i += 1 + k
    else:
        i += 1

ACTIONS = 7
PER_RUN = 1500

def wrap_moves(cur, to, n, fwd='Right', back='Left'):
    d = (to - cur) % n
    return [fwd] * d if d <= n - d else [back] * (n - d)

type_mark = {e: 1 for e in types}   # marked item of each types menu

def choose(el, t, m):
    """Keys in the element frame that choose type t and mode m of element el, and leave it."""
    n = len(types[el])
    k = wrap_moves(type_mark[el], t, n) + ['Enter', 'Down'] + ['Right'] * (m - 1) + ['Enter', 'Esc']
    type_mark[el] = t
    return k

def tour():
    k = ['snap', 'tour-title.png', 'Space', 'snap', 'tour-main.png']
    k += ['Enter']                                     # example selection
    for e in range(1, 7):
        k += ['Enter', 'snap', 'tour-example%d.png' % e, 'Right']
    k += ['F1', 'snap', 'tour-example-preview.png', 'Esc', 'Esc']
    k += ['Down', 'Enter', 'snap', 'tour-laws.png']   # physical laws
    for z in range(1, 6):
        k += ['Enter', 'snap', 'tour-law%d.png' % z, 'Esc', 'Down']
    k += ['Esc', 'Down', 'Enter', 'snap', 'tour-elements.png']   # element list
    for el in range(1, 10):
        k += ['Enter', 'snap', 'tour-el%d.png' % el]
        n = len(types[el])
        for t in range(1, n + 1):
            k += wrap_moves(type_mark[el], t, n) + ['Enter']
            type_mark[el] = t
            k += ['snap', 'tour-el%d-t%d.png' % (el, t), 'Down']
            for m in range(1, types[el][t] + 1):
                k += ['Enter', 'snap', 'tour-el%d-t%d-m%d.png' % (el, t, m), 'Right']
            k += ['Up']
        k += ['Esc', 'Down']
    k += ['Esc', 'Down', 'Enter', 'snap', 'tour-model-empty.png']   # model building
    k += ['F1', 'snap', 'tour-model-laws.png', 'Esc', 'snap', 'tour-model-back.png', 'Esc']
    k += ['Down', 'Enter', 'snap', 'tour-refused.png', 'Esc', 'Esc']      # investigation refused
    return k

def models():
    global type_mark
    type_mark = {e: 1 for e in types}
    k = ['Space']   # title page
    example_mark = 1
    action_mark = 1
    for e in range(1, 7):
        k += ['Enter'] + wrap_moves(example_mark, e, 6) + ['Enter', 'F4']
        example_mark = e
        item = 1
        for r, row in enumerate(rows):
            if row[0] != e: continue
            for j in range(5):
                el, t, m = row[1 + 3 * j:4 + 3 * j]
                if el == 0: continue
                k += ['Down'] * (j + 1 - item) + ['Up'] * (item - j - 1) + ['Enter']
                item = j + 1
                k += choose(el, t, m)
            k += ['snap', 'model-row%02d.png' % (r + 1), 'F4', 'snap', 'open-row%02d.png' % (r + 1)]
            k += wrap_moves(action_mark, 4, ACTIONS, 'Down', 'Up') + ['Enter']
            action_mark = 4
            k += ['Enter', 'poll', str(PER_RUN), 'Space', 'snap', 'run-row%02d.png' % (r + 1), 'Esc', 'Esc']
        k += ['Esc', 'Esc']
    return k + ['Esc']

def equation():
    return ['Enter', 'snap', 'equation-info.png', 'Esc',             # information
            'Down', 'Down', 'Down', 'Enter', 'Enter', 'poll', '3000', 'Space',
            'snap', 'equation.png', 'Esc',
            'Down', 'Down', 'Down', 'Enter', 'snap', 'equation-archive.png', 'Esc', 'Esc']

def write(name, keys, what):
    out, line = ['# ' + what, '# written by make_walkthrough.py from the data set'], []
    i = 0
    while i < len(keys):
        tok = keys[i]
        if tok in ('snap', 'poll'):
            line.append(tok + ' ' + keys[i + 1]); i += 2
        else:
            line.append(tok); i += 1
        if tok in ('snap',) or len(line) >= 16:
            out.append(' '.join(line)); line = []
    if line: out.append(' '.join(line))
    open(os.path.join(HERE, name), 'w').write('\n'.join(out) + '\n')

write('tour.keys', tour(), 'Every frame; every element with each of its types and modes.')
write('models.keys', models(), 'Every code-table row built in model building, then integrated.')
write('equation.keys', equation(), 'One integration run in the investigation (with --equation N).')
