#!/usr/bin/python3
"""Records the moon's next rising and setting over Berlin after the instants
of wait_test.cpp's moon table, from PyEphem (python3-ephem): its upper limb
at -34' without PyEphem's own refraction, as the model's moon events count
the horizon. Paste the output there."""
import ephem

for start, event in [("2026/6/21 10:00", "rise"), ("2026/6/21 10:00", "set"),
                     ("2026/12/21 00:00", "rise")]:
    observer = ephem.Observer()
    observer.lat, observer.lon, observer.date = "52.52", "13.405", start
    observer.pressure, observer.horizon = 0, "-0:34"
    moon = ephem.Moon()
    found = observer.next_rising(moon) if event == "rise" else observer.next_setting(moon)
    print(f'{{"{start}", "moon{event}", {ephem.julian_date(found) - 2440587.5:.8f} * 86400}},')
