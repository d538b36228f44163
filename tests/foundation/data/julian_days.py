"""Oracle for the date routines: Julian day numbers of Gregorian dates from
Python's datetime (date.toordinal() + 1721425 is the Julian day number).
Regenerate with: python3 julian_days.py > julian_days.txt
Each line: year month day jdn."""
import datetime
import random

dates = [(2000, 1, 1), (1980, 1, 6), (2018, 12, 25), (1970, 1, 2), (1900, 2, 28), (1900, 3, 1),
         (2000, 2, 29), (2004, 2, 29), (2100, 3, 1), (1999, 12, 31), (2069, 12, 31), (1600, 1, 1),
         (1, 1, 1), (9999, 12, 31), (2016, 12, 31), (2017, 1, 1), (1981, 6, 30), (2015, 6, 30)]
rng = random.Random(1234)
for _ in range(60):
    dates.append(datetime.date.fromordinal(rng.randint(1, 3652059)).timetuple()[:3])
for y, m, d in dates:
    print(y, m, d, datetime.date(y, m, d).toordinal() + 1721425)
