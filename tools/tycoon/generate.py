#!/usr/bin/env python3
"""Writes the tycoon stage files and balance tables from design.txt.

    generate.py [--design FILE] [--out DIR] [--summary]

DIR (default: the repository's resources/TextAssets) receives TycoonGameData/1-1.txt ... 240-3.txt and
TycoonCVData/OpenLevel.txt, Score.txt, Time.txt, Amount.txt, Price.txt. The same table always gives the same
files. Before writing, every content rule of README.md is checked; a broken rule stops with a message and
writes nothing.
"""

import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

STAGES = 240
SECTION_STAGES = 20
SUBS = 'ABC'
TABLES = ['OpenLevel', 'Score', 'Time', 'Amount', 'Price']

# Stations in enumeration order (their value is the position).
STATIONS = (
    'REPAIR_wood REPAIR_woodCreator REPAIR_basket REPAIR_rope REPAIR_ropeCreator REPAIR_mixer REPAIR_paint '
    'REPAIR_screw REPAIR_nail '
    'COOK_water COOK_waterCreator COOK_meat COOK_meatCreator COOK_potato COOK_potatoCreator COOK_meat_bowl '
    'COOK_meat_bowl_place COOK_potato_bowl COOK_potato_bowl_place COOK_brocolli COOK_carrot COOK_oven COOK_cookie '
    'COOK_cookie_place '
    'PLANT_flowerpot PLANT_color1 PLANT_color2 PLANT_color3 PLANT_main_material1 PLANT_main_material2 '
    'PLANT_main_material3 PLANT_sub_material1 PLANT_sub_material2 PLANT_water_aperture PLANT_water_creator '
    'PLANT_small_plants PLANT_small_plants_creator PLANT_small_flowerpot '
    'DESSERT_ICE DESSERT_ICECreator DESSERT_waffle DESSERT_waffleCreator DESSERT_pancake DESSERT_pancakeCreator '
    'DESSERT_waffle_bowl DESSERT_waffle_bowl_place DESSERT_pancake_bowl DESSERT_pancake_bowl_place '
    'DESSERT_waffledeco DESSERT_pancakedeco DESSERT_coffeeCreator DESSERT_coffee DESSERT_coffee_place '
    'SEAFOOD_dish SEAFOOD_main1 SEAFOOD_main2 SEAFOOD_main3 SEAFOOD_garnish1 SEAFOOD_garnish2 SEAFOOD_garnish3 '
    'SEAFOOD_sauce1 SEAFOOD_sauce2 SEAFOOD_drink SEAFOOD_drinkCreator SEAFOOD_rice SEAFOOD_riceCreator '
    'SEAFOOD_ricedeco '
    'GARDENPARTY_shrimp GARDENPARTY_garnish1 GARDENPARTY_garnish2 GARDENPARTY_shrimpCreator '
    'GARDENPARTY_shrimp_bowl_place GARDENPARTY_chickenDish GARDENPARTY_chicken GARDENPARTY_chickenCreator '
    'GARDENPARTY_drink GARDENPARTY_drinkCreator GARDENPARTY_cake GARDENPARTY_cakeCreator'
).split()
assert len(STATIONS) == 79

# Stations with three upgrade levels; every other one has five.
THREE_LEVELS = {STATIONS[i] for i in (1, 2, 4, 5, 10, 12, 14, 16, 18, 21, 23, 34, 36, 39, 41, 43, 45, 47, 50, 52,
                                      63, 65, 70, 71, 74, 76, 78)}

CHAPTERS = {'FixGame': 0, 'CookGame': 1, 'PlantsGame': 2, 'DessertGame': 3, 'SeafoodGame': 4, 'GardenPartyGame': 5}

# The stations a stage file's tool digits name, digit by digit.
DIGITS = {
    'FixGame': 'REPAIR_wood REPAIR_nail REPAIR_screw REPAIR_paint REPAIR_rope REPAIR_mixer REPAIR_woodCreator '
               'REPAIR_ropeCreator REPAIR_basket',
    'CookGame': 'COOK_meat COOK_meat_bowl COOK_brocolli COOK_potato COOK_potato_bowl COOK_carrot COOK_water '
                'COOK_cookie COOK_waterCreator COOK_meatCreator COOK_potatoCreator COOK_oven COOK_meat_bowl_place '
                'COOK_potato_bowl_place COOK_cookie_place',
    'PlantsGame': 'PLANT_flowerpot PLANT_color1 PLANT_color2 PLANT_color3 PLANT_main_material1 '
                  'PLANT_main_material2 PLANT_main_material3 PLANT_sub_material1 PLANT_sub_material2 '
                  'PLANT_water_aperture PLANT_small_plants PLANT_small_flowerpot PLANT_water_creator '
                  'PLANT_small_plants_creator',
    'DessertGame': 'DESSERT_waffle DESSERT_waffle_bowl DESSERT_waffledeco DESSERT_pancake DESSERT_pancake_bowl '
                   'DESSERT_pancakedeco DESSERT_ICE DESSERT_coffee DESSERT_ICECreator DESSERT_waffleCreator '
                   'DESSERT_pancakeCreator DESSERT_coffeeCreator DESSERT_waffle_bowl_place '
                   'DESSERT_pancake_bowl_place DESSERT_coffee_place',
    'SeafoodGame': 'SEAFOOD_dish SEAFOOD_main1 SEAFOOD_main2 SEAFOOD_main3 SEAFOOD_garnish1 SEAFOOD_garnish2 '
                   'SEAFOOD_garnish3 SEAFOOD_sauce1 SEAFOOD_sauce2 SEAFOOD_drink SEAFOOD_rice SEAFOOD_ricedeco '
                   'SEAFOOD_drinkCreator SEAFOOD_riceCreator',
    'GardenPartyGame': ' '.join(STATIONS[67:79]),
}
DIGITS = {chapter: names.split() for chapter, names in DIGITS.items()}

# Creators whose item burns, overflows or breaks when left too long: a Broken stage needs an order from one.
BREAKING = {'REPAIR_woodCreator', 'COOK_meatCreator', 'COOK_potatoCreator', 'PLANT_water_creator',
            'DESSERT_waffleCreator', 'DESSERT_pancakeCreator', 'SEAFOOD_drinkCreator', 'GARDENPARTY_shrimpCreator',
            'GARDENPARTY_chickenCreator'}

# What the game's explanation tutorials explain: the stage that plays one must use what it explains.
TEACHES = {25: ('goal', 'r'), 9: ('goal', 'l'), 26: ('fail', 'L'), 27: ('fail', 'D'), 28: ('fail', 'B')}

# Paint of a mixed colour (orders 4 to 6) needs two colours in the mixer, from this stage index on.
MIXING_STAGE = 53
# Chapters in which nothing can be thrown away on purpose with a failure attached.
NO_DROP = {'PlantsGame'}


class Order:
    """One order number of a chapter: the stations whose gold it pays and the timed station that makes it."""

    def __init__(self, number, stations, timed, mixing=False):
        self.number = number
        self.stations = stations
        self.timed = timed
        self.mixing = mixing


def layered_orders(first, layers, subs, base):
    """The 72 plates of the flower pot and seafood chapters: first field, optional layers, wrapping."""
    sets = [(), (0,), (1,), (2,), (0, 1), (0, 2), (1, 2), (0, 1, 2)]
    orders = []
    for k in range(72):
        m = k % 24
        stations = [base, first[k // 24]] + [layers[i] for i in sets[m % 8]]
        if m >= 8:
            stations.append(subs[0] if m < 16 else subs[1])
        orders.append(Order(k + 1, stations, None))
    return orders


def bowl_orders(sides, extras):
    """The cooking and dessert chapters: a plate of each side, without and with its topping, then two extras."""
    orders = []
    for main, bowl, topping, creator in sides:
        orders.append(Order(len(orders) + 1, [main, bowl], creator))
        orders.append(Order(len(orders) + 1, [main, bowl, topping], creator))
    for station, creator in extras:
        orders.append(Order(len(orders) + 1, [station], creator))
    return orders


def chapter_orders(chapter):
    if chapter == 'FixGame':
        orders = [Order(n, ['REPAIR_paint'], 'REPAIR_mixer', mixing=n > 3) for n in range(1, 7)]
        orders += [Order(7, ['REPAIR_wood'], 'REPAIR_woodCreator'),
                   Order(8, ['REPAIR_wood', 'REPAIR_nail'], 'REPAIR_woodCreator'),
                   Order(9, ['REPAIR_wood', 'REPAIR_nail', 'REPAIR_screw'], 'REPAIR_woodCreator'),
                   Order(10, ['REPAIR_rope'], 'REPAIR_ropeCreator')]
        return orders
    if chapter == 'CookGame':
        return bowl_orders([('COOK_meat', 'COOK_meat_bowl', 'COOK_brocolli', 'COOK_meatCreator'),
                            ('COOK_potato', 'COOK_potato_bowl', 'COOK_carrot', 'COOK_potatoCreator')],
                           [('COOK_water', 'COOK_waterCreator'), ('COOK_cookie', 'COOK_oven')])
    if chapter == 'DessertGame':
        return bowl_orders([('DESSERT_waffle', 'DESSERT_waffle_bowl', 'DESSERT_waffledeco', 'DESSERT_waffleCreator'),
                            ('DESSERT_pancake', 'DESSERT_pancake_bowl', 'DESSERT_pancakedeco',
                             'DESSERT_pancakeCreator')],
                           [('DESSERT_ICE', 'DESSERT_ICECreator'), ('DESSERT_coffee', 'DESSERT_coffeeCreator')])
    if chapter == 'PlantsGame':
        orders = layered_orders(['PLANT_color1', 'PLANT_color2', 'PLANT_color3'],
                                ['PLANT_main_material1', 'PLANT_main_material2', 'PLANT_main_material3'],
                                ['PLANT_sub_material1', 'PLANT_sub_material2'], 'PLANT_flowerpot')
        return orders + [Order(73, ['PLANT_water_aperture'], 'PLANT_water_creator'),
                         Order(74, ['PLANT_small_plants'], 'PLANT_small_plants_creator'),
                         Order(75, ['PLANT_small_plants', 'PLANT_small_flowerpot'], 'PLANT_small_plants_creator')]
    if chapter == 'SeafoodGame':
        orders = layered_orders(['SEAFOOD_main1', 'SEAFOOD_main2', 'SEAFOOD_main3'],
                                ['SEAFOOD_garnish1', 'SEAFOOD_garnish2', 'SEAFOOD_garnish3'],
                                ['SEAFOOD_sauce1', 'SEAFOOD_sauce2'], 'SEAFOOD_dish')
        return orders + [Order(73, ['SEAFOOD_drink'], 'SEAFOOD_drinkCreator'),
                         Order(74, ['SEAFOOD_rice'], 'SEAFOOD_riceCreator'),
                         Order(75, ['SEAFOOD_rice', 'SEAFOOD_ricedeco'], 'SEAFOOD_riceCreator')]
    return [Order(1, ['GARDENPARTY_chickenDish', 'GARDENPARTY_chicken'], 'GARDENPARTY_chickenCreator'),
            Order(2, ['GARDENPARTY_shrimp'], 'GARDENPARTY_shrimpCreator'),
            Order(3, ['GARDENPARTY_shrimp', 'GARDENPARTY_garnish1'], 'GARDENPARTY_shrimpCreator'),
            Order(4, ['GARDENPARTY_shrimp', 'GARDENPARTY_garnish1', 'GARDENPARTY_garnish2'],
                  'GARDENPARTY_shrimpCreator'),
            Order(5, ['GARDENPARTY_drink'], 'GARDENPARTY_drinkCreator'),
            Order(6, ['GARDENPARTY_cake'], 'GARDENPARTY_cakeCreator')]


class DesignError(Exception):
    pass


class Random:
    """splitmix64: small, and the same on every machine and Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def uniform(self):
        return (self.next() >> 11) / float(1 << 53)

    def weighted(self, items, weights):
        r = self.uniform() * sum(weights)
        for item, weight in zip(items, weights):
            r -= weight
            if r < 0:
                return item
        return items[-1]


# ---------------------------------------------------------------------------------------------- design table

def parse_range(text, cast=float):
    first, _, last = text.partition('-')
    return cast(first), cast(last or first)


def parse_design(path):
    design = {'settings': {}, 'sections': {}, 'curves': {}, 'marks': {}, 'tutorials': {}, 'stations': {}}
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            fields = raw.split('#', 1)[0].split()
            if not fields:
                continue
            kind, args = fields[0], fields[1:]
            where = '%s:%d' % (os.path.basename(path), number)
            try:
                keys = dict(arg.split('=', 1) for arg in args if '=' in arg)
                if kind == 'seed':
                    design['seed'] = int(args[0])
                elif kind == 'setting':
                    design['settings'][args[0]] = float(args[1])
                elif kind == 'section':
                    if args[1] not in CHAPTERS:
                        raise DesignError('unknown chapter ' + args[1])
                    design['sections'][int(args[0])] = args[1]
                    design['marks'][int(args[0])] = {
                        name: {(int(mark[:-1]), SUBS.index(mark[-1])) for mark in keys[name].split(',') if mark}
                        for name in ('hard', 'bonus', 'keys')}
                elif kind == 'curve':
                    design['curves'][(int(args[0]), args[1])] = {
                        'limit': keys['limit'], 'cust': parse_range(keys['cust']),
                        'items': parse_range(keys['items']), 'diff': parse_range(keys['diff']),
                        'goal': keys['goal'], 'share': parse_range(keys['share']), 'fail': keys['fail'],
                        'pauses': parse_range(keys['pauses']), 'pause': parse_range(keys['pause']),
                        'pace': parse_range(keys['pace'])}
                elif kind == 'tutorial':
                    design['tutorials'][int(args[0])] = {
                        'index': int(args[1]),
                        'opens': keys['opens'].split(',') if 'opens' in keys else [],
                        'first': [int(n) for n in keys['first'].split(',')] if 'first' in keys else None,
                        'goal': keys.get('goal'), 'fail': keys.get('fail'), 'limit': keys.get('limit'),
                        'mix': keys.get('mix') == '1'}
                elif kind == 'station':
                    if args[0] not in STATIONS:
                        raise DesignError('unknown station ' + args[0])
                    values = {}
                    for table, key in zip(TABLES, ('open', 'score', 'time', 'amount', 'price')):
                        row = [int(v) for v in keys[key].split(',')]
                        if len(row) != 5:
                            raise DesignError('%s needs five values' % key)
                        values[table] = row
                    design['stations'][args[0]] = values
                else:
                    raise DesignError('unknown record ' + kind)
            except (KeyError, IndexError, ValueError, DesignError) as error:
                raise DesignError('%s: %s' % (where, error)) from None
    missing = [s for s in STATIONS if s not in design['stations']]
    if missing:
        raise DesignError('stations without a line: ' + ', '.join(missing))
    if sorted(design['sections']) != list(range(STAGES // SECTION_STAGES)):
        raise DesignError('sections must be 0 to %d' % (STAGES // SECTION_STAGES - 1))
    for section in design['sections']:
        for sub in SUBS:
            if (section, sub) not in design['curves']:
                raise DesignError('no curve for section %d %s' % (section, sub))
    return design


# ---------------------------------------------------------------------------------------------- generation

def level_count(station):
    return 3 if station in THREE_LEVELS else 5


class Content:
    def __init__(self, design):
        self.design = design
        self.settings = design['settings']
        self.stations = design['stations']
        self.files = {}  # (stage, sub) -> text
        self.facts = {}  # (stage, sub) -> figures the summary and the checks use
        self.chapter_of = {s: design['sections'][s // SECTION_STAGES] for s in range(STAGES)}
        self.orders = {c: chapter_orders(c) for c in CHAPTERS}
        self.first_stage = {}
        self.chapter_stages = {}
        for stage in range(STAGES):
            chapter = self.chapter_of[stage]
            self.first_stage.setdefault(chapter, stage)
            self.chapter_stages.setdefault(chapter, []).append(stage)
        self.taught = {}  # what a stage teaches -> its stage index
        for stage, tutorial in design['tutorials'].items():
            for key in ('goal', 'fail', 'limit'):
                if tutorial[key]:
                    self.taught[(key, tutorial[key])] = stage
        self.opening_stages = {self.open_stage(s) for s in STATIONS}

    def value(self, table, station, level):
        return self.stations[station][table][level]

    def open_stage(self, station, level=0):
        """0-based stage index from which the station (level 0) or its upgrade to the level is available."""
        return self.value('OpenLevel', station, level) - 1

    def is_open(self, station, stage):
        return self.open_stage(station) <= stage

    def order_open(self, order, stage):
        if order.mixing and stage < MIXING_STAGE:
            return False
        return all(self.is_open(s, stage) for s in order.stations + ([order.timed] if order.timed else []))

    def taught_by(self, key, kind, stage):
        """A goal kind, fail condition or limit kind may be used from the stage that teaches it on."""
        if (key, kind) not in self.taught:
            return True
        return stage >= self.taught[(key, kind)]

    # ------------------------------------------------------------------------------------- tool digits

    def digits(self, stage, previous, budget):
        """Expected levels: what has been buyable for a while, never falling, paid for within the budget."""
        chapter = self.chapter_of[stage]
        lag = int(self.settings['upgrade_lag'])
        levels = dict(previous)
        spent = 0
        while True:
            best = None
            for position, station in enumerate(DIGITS[chapter]):
                level = levels[station]
                if not self.is_open(station, stage) or level + 1 >= level_count(station):
                    continue
                if self.open_stage(station, level + 1) + lag > stage:
                    continue
                price = self.value('Price', station, level)
                if spent + price > budget:
                    continue
                if best is None or (price, position) < best[0]:
                    best = ((price, position), station, price)
            if best is None:
                return levels, spent
            levels[best[1]] += 1
            spent += best[2]

    def gold(self, order, levels):
        return sum(self.value('Score', s, levels[s]) for s in order.stations)

    def station_work(self, order, levels):
        if not order.timed:
            return 0.0
        level = levels[order.timed]
        return self.value('Time', order.timed, level) / self.value('Amount', order.timed, level)

    def work(self, order, levels):
        return self.station_work(order, levels) + self.settings['touch_seconds'] * (len(order.stations) + 1)

    # ------------------------------------------------------------------------------------- one stage file

    def curve_value(self, curve, key, local):
        first, last = curve[key]
        return first + (last - first) * local / (SECTION_STAGES - 1)

    def pick_orders(self, rng, stage, count, chapter):
        available = [o for o in self.orders[chapter] if self.order_open(o, stage)]
        if not available:
            raise DesignError('stage %d has no open order' % (stage + 1))
        stages = self.chapter_stages[chapter]
        progress = stages.index(stage) / (len(stages) - 1)
        target = 2 + 4 * progress
        weights = []
        for order in available:
            weight = 1.0
            newest = max(self.open_stage(s) for s in order.stations)
            if 0 <= stage - newest <= 3 and newest != self.first_stage[chapter]:
                weight *= 3  # a new station is asked for often while it is new
            if len(self.orders[chapter]) > 10 and order.number <= 72:
                weight /= 1 + abs(len(order.stations) - target)
            weights.append(weight)
        return [rng.weighted(available, weights) for _ in range(count)]

    def make_file(self, stage, sub, levels, prev_a, rest):
        design = self.design
        chapter = self.chapter_of[stage]
        section, local = divmod(stage, SECTION_STAGES)
        curve = design['curves'][(section, SUBS[sub])]
        marks = design['marks'][section]
        tutorial = design['tutorials'].get(stage) if sub == 0 else None
        rng = Random(design['seed'] * 1000003 + stage * 7 + sub)

        bonus = (local, sub) in marks['bonus']
        hard = (local, sub) in marks['hard'] and not bonus
        key = (local, sub) in marks['keys']
        if bonus and (key or (stage == 0 and sub == 0) or tutorial):
            raise DesignError('%d-%d: a bonus stage pays no key and is no tutorial stage' % (stage + 1, sub + 1))

        # Limit and goal kinds, from the pattern, within what has been taught.
        limit = curve['limit'][local % len(curve['limit'])]
        if not self.taught_by('limit', limit, stage):
            limit = 't'
        goal = curve['goal'][local % len(curve['goal'])]
        if not self.taught_by('goal', goal, stage):
            goal = 's'
        if tutorial and tutorial['goal']:
            goal = tutorial['goal']
        if tutorial and tutorial['limit']:
            limit = tutorial['limit']
        if bonus:
            goal = 'l'

        # Customers and their orders.
        count = max(1, round(self.curve_value(curve, 'cust', local)))
        mean_items = self.curve_value(curve, 'items', local)
        customers = []
        if tutorial and tutorial['first']:
            first = {o.number: o for o in self.orders[chapter]}
            customers.append([first[n] for n in tutorial['first']])
        while len(customers) < count:
            items = int(mean_items) + (1 if rng.uniform() < mean_items - int(mean_items) else 0)
            customers.append(self.pick_orders(rng, stage, min(3, max(1, items)), chapter))

        # Fail condition, once the orders are known.
        fail = curve['fail'][local % len(curve['fail'])]
        if tutorial:
            fail = tutorial['fail'] or '-'
        if bonus:
            fail = '-'
        if fail == 'D' and chapter in NO_DROP:
            fail = 'L'
        if fail == 'B' and not any(o.timed in BREAKING for c in customers for o in c):
            fail = 'L'
        if fail != '-' and not self.taught_by('fail', fail, stage):
            fail = '-'

        # Patience from the difficulty figure: work over patience.
        target = self.curve_value(curve, 'diff', local) * rest
        if hard:
            target *= self.settings['hard_bump']
        work = [sum(self.work(o, levels) for o in c) for c in customers]
        floor = [max(self.settings['min_patience'], math.ceil(2 * sum(self.station_work(o, levels) for o in c)),
                     math.ceil(2 * w)) for c, w in zip(customers, work)]
        patience = [max(f, round(w / target)) for f, w in zip(floor, work)]

        def figure():
            return sum(work) / sum(patience)

        # Harder than the sub-stage A before it in the chapter (but at a rest), and B and C than their A.
        need = None if sub == 0 and stage in self.opening_stages else prev_a
        if need is not None:
            while figure() <= need + 1e-4:
                slack = [(p - f, -i) for i, (p, f) in enumerate(zip(patience, floor)) if p > f]
                if not slack:
                    raise DesignError('%d-%d: patience cannot fall below its floor to pass %.4f'
                                      % (stage + 1, sub + 1, need))
                patience[-max(slack)[1]] -= 1

        # The sequence: customers, with pauses between them (never first).
        pauses = max(0, round(self.curve_value(curve, 'pauses', local)))
        pause_seconds = max(1, round(self.curve_value(curve, 'pause', local)))
        after = {round((i + 1) * len(customers) / (pauses + 1)) for i in range(pauses)}
        entries = []
        for i, (orders, wait) in enumerate(zip(customers, patience)):
            numbers = [o.number for o in orders] + [0] * (3 - len(orders))
            entries.append('0~%d_%d_%d_%d_0' % (numbers[0], numbers[1], numbers[2], wait))
            if i + 1 in after and i + 1 < len(customers):
                entries.append('1~%d' % pause_seconds)
        pause_total = pause_seconds * sum(1 for e in entries if e.startswith('1~'))

        # Goal: a share of what the customers of the stage give.
        share = self.curve_value(curve, 'share', local)
        golds = [sum(self.gold(o, levels) for o in c) for c in customers]
        items = sorted(self.gold(o, levels) for c in customers for o in c)
        if goal == 's':
            goal_value = max(1, int(share * sum(golds)))
            pay = goal_value
        elif goal == 'l':
            goal_value = max(1, round(share * self.settings['like_share'] * len(customers)))
            pay = sum(sorted(golds)[:goal_value])
        else:
            goal_value = max(1, round(share * self.settings['delivery_share'] * len(items)))
            pay = sum(items[:goal_value])
        # A player works stations side by side, so a timed stage lasts a share (the curve's pace) of
        # its pass's work done station after station; but no less than its busiest station's own work,
        # with room (`station_room`), where one station makes most of the orders.
        busiest = {}
        for order in (o for c in customers for o in c if o.timed):
            busiest[order.timed] = busiest.get(order.timed, 0.0) + self.station_work(order, levels)
        pass_seconds = pause_total + max(self.curve_value(curve, 'pace', local) * sum(work),
                                         self.settings['station_room'] * max(busiest.values(), default=0.0))
        limit_value = len(customers) if limit == 'c' else min(240, max(30, 5 * math.ceil(pass_seconds / 5)))

        reward = 2 if sub == 0 else (1 if key else 0)
        columns = [stage + 1, sub + 1, CHAPTERS[chapter], 0 if limit == 't' else 1, limit_value,
                   {'s': 0, 'l': 1, 'r': 2}[goal], goal_value, '-LDB'.index(fail), '-'.join(entries),
                   int(hard), int(bonus), reward]
        digits = ''.join(str(levels[s]) for s in DIGITS[chapter])
        self.files[(stage, sub)] = '|'.join(str(c) for c in columns) + '+' + digits
        self.facts[(stage, sub)] = {
            'figure': figure(), 'goal': goal, 'share': share, 'pay': pay, 'customers': customers,
            'patience': patience, 'floor': floor, 'levels': dict(levels), 'fail': fail, 'bonus': bonus, 'key': key}
        return figure(), pay

    def generate(self):
        budget = self.settings['start_gold']
        spent = 0
        levels_of = {c: {s: 0 for s in DIGITS[c]} for c in CHAPTERS}
        prev_a = {}
        rest = {}
        for stage in range(STAGES):
            chapter = self.chapter_of[stage]
            levels, cost = self.digits(stage, levels_of[chapter], budget - spent)
            levels_of[chapter] = levels
            spent += cost
            # A new station gives a short rest: the figure drops, then comes back over a few stages.
            if stage in self.opening_stages:
                rest[chapter] = self.settings['rest']
            else:
                rest[chapter] = min(1.0, rest.get(chapter, 1.0) + self.settings['rest_recover'])
            figure_a, pay = self.make_file(stage, 0, levels, prev_a.get(chapter), rest[chapter])
            prev_a[chapter] = figure_a
            for sub in (1, 2):
                self.make_file(stage, sub, levels, figure_a, rest[chapter])
            budget += pay
            self.facts[(stage, 0)]['budget_after'] = budget - spent

    # ------------------------------------------------------------------------------------- tables

    def tables(self):
        out = {}
        for table in TABLES:
            lines = []
            for station in STATIONS:
                row = list(self.stations[station][table])
                lines.append(','.join([station] + [str(v) for v in row]))
            out[table] = '\n'.join(lines)
        return out


# ---------------------------------------------------------------------------------------------- checks

def check_design(content):
    """Rules the table itself must keep: openings tied to tutorials, level values, affordable first upgrades."""
    design = content.design
    opened_by = {}
    for stage, tutorial in design['tutorials'].items():
        for station in tutorial['opens']:
            opened_by[station] = stage
    problems = []
    for station in STATIONS:
        values = content.stations[station]
        chapter = next(c for c, names in DIGITS.items() if station in names)
        expected = opened_by.get(station, content.first_stage[chapter])
        if content.open_stage(station) != expected:
            problems.append('%s opens at stage %d, its tutorial or chapter start is %d'
                            % (station, content.open_stage(station) + 1, expected + 1))
        if content.chapter_of[expected] != chapter:
            problems.append('%s opens in a stage of another chapter' % station)
        used = level_count(station)
        opens = values['OpenLevel'][:used]
        if opens != sorted(opens) or not 1 <= opens[0] <= STAGES or opens[-1] > STAGES:
            problems.append('%s: level openings must rise within 1 to %d' % (station, STAGES))
        for table in TABLES:
            if any(values[table][used:]):
                problems.append('%s: %s of unused levels must be 0' % (station, table))
        if values['Price'][used - 1] != 0 or any(p <= 0 for p in values['Price'][:used - 1]):
            problems.append('%s: every upgrade has a price, the top level none' % station)
        if any(a < 1 for a in values['Amount'][:used]):
            problems.append('%s: Amount is at least 1 on every level' % station)
        # An upgrade always helps: more gold, less time or more at once, and costs more than the one before.
        for table, better in (('Score', lambda a, b: b > a), ('Time', lambda a, b: b < a),
                              ('Amount', lambda a, b: b > a), ('Price', lambda a, b: b > a)):
            row = values[table][:used - 1] if table == 'Price' else values[table][:used]
            if any(row) and not all(better(a, b) for a, b in zip(row, row[1:])):
                if not (table == 'Amount' and len(set(row)) == 1):
                    problems.append('%s: %s must improve with every level' % (station, table))
    for stage, tutorial in design['tutorials'].items():
        chapter = content.chapter_of[stage]
        if tutorial['index'] in TEACHES:
            key, kind = TEACHES[tutorial['index']]
            if tutorial[key] != kind:
                problems.append('tutorial at stage %d explains %s %s' % (stage, key, kind))
        for station in tutorial['opens']:
            if station not in DIGITS[chapter]:
                problems.append('tutorial at stage %d opens %s of another chapter' % (stage, station))
    if problems:
        raise DesignError('\n'.join(problems))


def check_content(content):
    """Rules of the generated files: ordering, tutorials, keys, reachable goals and the difficulty curve."""
    design = content.design
    problems = []
    first_upgrade = ['COOK_meatCreator', 'COOK_meat_bowl_place']
    for station in first_upgrade:
        if content.open_stage(station, 1) > 3:
            problems.append('%s level 1 must be buyable at stage 4' % station)
    early_pay = sum(content.facts[(s, 0)]['pay'] for s in range(3))
    first_prices = sum(content.value('Price', s, 0) for s in first_upgrade)
    if first_prices > design['settings']['start_gold'] + early_pay:
        problems.append('the first upgrade (%d gold) costs more than the start gold and three stages pay' % first_prices)
    for section in design['sections']:
        keys = [(s, u) for s in range(section * 20, section * 20 + 20) for u in range(3)
                if content.facts[(s, u)]['key']]
        if not keys or not any(s == section * 20 + 19 for s, _ in keys) or any(u == 0 for _, u in keys):
            problems.append('section %d: keys on B or C, one on its last stage' % section)
    for stage, tutorial in design['tutorials'].items():
        facts = content.facts[(stage, 0)]
        if tutorial['first']:
            first = [o.number for o in facts['customers'][0]]
            if first != tutorial['first']:
                problems.append('%d-1: first customer %s, tutorial wants %s' % (stage + 1, first, tutorial['first']))
        if tutorial['mix'] and stage < MIXING_STAGE:
            problems.append('mixing is taught before it works')
    for (stage, sub), facts in content.facts.items():
        name = '%d-%d' % (stage + 1, sub + 1)
        if stage < content.taught[('fail', 'L')] and facts['fail'] != '-':
            problems.append(name + ': a fail condition before the first one is taught')
        for c, p, f in zip(facts['customers'], facts['patience'], facts['floor']):
            if not 1 <= len(c) <= 3 or p < f:
                problems.append(name + ': a customer without 1 to 3 orders or below its patience floor')
            for order in c:
                if not content.order_open(order, stage):
                    problems.append('%s: order %d is not open' % (name, order.number))
        if facts['bonus'] and facts['goal'] != 'l':
            problems.append(name + ': a bonus stage has a happy-customer goal')
        if sub > 0 and facts['figure'] <= content.facts[(stage, 0)]['figure']:
            problems.append(name + ': not harder than its sub-stage A')
    for chapter, stages in content.chapter_stages.items():
        for before, stage in zip(stages, stages[1:]):
            previous, figure = content.facts[(before, 0)]['figure'], content.facts[(stage, 0)]['figure']
            if figure <= previous and stage not in content.opening_stages:
                problems.append('%d-1: not harder than %d-1' % (stage + 1, before + 1))
            if abs(figure - previous) > 0.2 * previous:
                problems.append('%d-1: difficulty jumps from %d-1' % (stage + 1, before + 1))
    if problems:
        raise DesignError('\n'.join(problems))


def summary(content):
    for section, chapter in sorted(content.design['sections'].items()):
        stages = range(section * 20, section * 20 + 20)
        for sub in range(3):
            facts = [content.facts[(s, sub)] for s in stages]
            figures = [f['figure'] for f in facts]
            print('section %2d %-15s %s  difficulty %.3f-%.3f  goals %s  shares %.2f-%.2f' % (
                section, chapter, SUBS[sub], min(figures), max(figures),
                ''.join(f['goal'] for f in facts), facts[0]['share'], facts[-1]['share']))
        last = content.facts[(stages[-1], 0)]
        print('           gold left after the section %d, levels %s' % (
            last['budget_after'], ''.join(str(v) for v in last['levels'].values())))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--design', default=os.path.join(HERE, 'design.txt'))
    parser.add_argument('--out', default=os.path.join(ROOT, 'resources', 'TextAssets'))
    parser.add_argument('--summary', action='store_true', help='print a line per section and sub-stage')
    args = parser.parse_args()
    try:
        content = Content(parse_design(args.design))
        check_design(content)
        content.generate()
        check_content(content)
    except DesignError as error:
        print('generate.py: %s' % error, file=sys.stderr)
        return 1
    stage_dir = os.path.join(args.out, 'TycoonGameData')
    table_dir = os.path.join(args.out, 'TycoonCVData')
    os.makedirs(stage_dir, exist_ok=True)
    os.makedirs(table_dir, exist_ok=True)
    for (stage, sub), text in sorted(content.files.items()):
        with open(os.path.join(stage_dir, '%d-%d.txt' % (stage + 1, sub + 1)), 'w', encoding='utf-8', newline='') as f:
            f.write(text)
    for table, text in content.tables().items():
        with open(os.path.join(table_dir, table + '.txt'), 'w', encoding='utf-8', newline='') as f:
            f.write(text)
    if args.summary:
        summary(content)
    return 0


if __name__ == '__main__':
    sys.exit(main())
