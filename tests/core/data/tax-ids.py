#!/usr/bin/python3
"""Writes tax-ids.txt: Spanish tax identifiers, valid and damaged, each with the verdict of python3-stdnum.

Run once by hand when the table is to be made again; neither the program nor its tests need the module."""

import random
import string

from stdnum.es import nif

DNI_LETTERS = "TRWAGMYFPDXBNJZSQVHLCKE"
ORGANISATIONS = "ABCDEFGHJNPQRSUVW"
PEOPLE_WITHOUT_DNI = "KLM"


def digits(count):
    return "".join(random.choice(string.digits) for _ in range(count))


def company_sum(body):
    """The control sum of the seven digits of an organisation's identifier."""
    total = 0
    for place, digit in enumerate(map(int, body)):
        total += digit if place % 2 else 2 * digit % 10 + 2 * digit // 10
    return total


def company_controls(body):
    number = (10 - company_sum(body) % 10) % 10
    return str(number), "JABCDEFGHI"[number]


def damaged(identifier):
    """The identifier with one character changed, a pair swapped, one dropped or one more."""
    chars = list(identifier)
    kind = random.randrange(4)
    place = random.randrange(len(chars))
    if kind == 0:
        pool = string.digits if chars[place].isdigit() else string.ascii_uppercase
        chars[place] = random.choice(pool.replace(chars[place], ""))
    elif kind == 1 and place + 1 < len(chars):
        chars[place], chars[place + 1] = chars[place + 1], chars[place]
    elif kind == 2:
        del chars[place]
    else:
        chars.insert(place, random.choice(string.digits))
    return "".join(chars)


def candidates():
    for _ in range(500):
        number = digits(8)
        yield number + DNI_LETTERS[int(number) % 23]
    for first in "XYZ":
        for _ in range(150):
            body = digits(7)
            yield first + body + DNI_LETTERS[("XYZ".index(first) * 10**7 + int(body)) % 23]
    for first in ORGANISATIONS:
        for _ in range(60):
            body = digits(7)
            yield first + body + random.choice(company_controls(body))
    for first in PEOPLE_WITHOUT_DNI:
        for _ in range(60):
            body = digits(7)
            yield first + body + random.choice((DNI_LETTERS[int(body) % 23], company_controls(body)[0]))
    for first in "IOTXYZ":  # no organisation takes these, and a foreigner's number takes the DNI letter
        for _ in range(15):
            body = digits(7)
            yield first + body + random.choice(company_controls(body))


def main():
    random.seed(20260310)
    valid = list(dict.fromkeys(candidates()))
    rows = set(valid)
    for identifier in valid:
        for _ in range(2):
            rows.add(damaged(identifier))
    with open("tax-ids.txt", "w", encoding="utf-8") as out:
        out.write("# Spanish tax identifiers and whether they are valid, by python3-stdnum (tax-ids.py).\n")
        for identifier in sorted(rows):
            out.write(f"{identifier} {int(nif.is_valid(identifier))}\n")


main()
