#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the workloads of the whole-process timings into a folder.

survey.json: a plan of N waypoints (2,000 by default) on a seeded random walk whose legs are 450 to
550 m long and climb or sink a few metres between 20 and 150 m altitude.
survey_track.gpx: the same points as one GPX 1.1 track, the input GPSBabel densifies.
With --terrain-tiles, also the 1 arc-second terrain tiles under the survey (rolling hills from a
formula), plain in terrain/ and zipped in terrain-zip/.
With --memory-plans, the plans of the peak-memory row instead: ones.json (40 MB of "[1,1,1,...]",
a value for every two bytes), blanks.json (200 MB of blanks: no value at all) and million.json
(a survey of a million waypoints, about 200 MB).
The same seed gives the same files, byte for byte.
"""

import argparse
import array
import math
import random
import sys
import zipfile
from pathlib import Path

EARTH_RADIUS_M = 6365692.0  # the converter's sphere, so the legs keep their lengths there
START = (47.3769, 8.5417, 60.0)


def destination(latitude_deg, longitude_deg, distance_m, bearing):
    """The point distance_m away in direction bearing (radians from north) on the sphere."""
    angle = distance_m / EARTH_RADIUS_M
    latitude = math.radians(latitude_deg)
    longitude = math.radians(longitude_deg)
    to_latitude = math.asin(math.sin(latitude) * math.cos(angle)
                            + math.cos(latitude) * math.sin(angle) * math.cos(bearing))
    to_longitude = longitude + math.atan2(
        math.sin(bearing) * math.sin(angle) * math.cos(latitude),
        math.cos(angle) - math.sin(latitude) * math.sin(to_latitude))
    return math.degrees(to_latitude), math.degrees(to_longitude)


def survey_points(count, seed):
    """(latitude, longitude, altitude, yaw) of each waypoint, rounded as the files write them."""
    rng = random.Random(seed)
    latitude, longitude, altitude = START
    points = []
    for i in range(count):
        bearing = rng.uniform(0.0, 2.0 * math.pi)
        if i > 0:
            climb = rng.uniform(-5.0, 5.0)
            if not 20.0 <= altitude + climb <= 150.0:
                climb = -climb
            latitude, longitude = destination(latitude, longitude, rng.uniform(450.0, 550.0),
                                              bearing)
            altitude += climb
        latitude, longitude, altitude = round(latitude, 7), round(longitude, 7), round(altitude, 1)
        points.append((latitude, longitude, altitude, math.degrees(bearing)))
    return points


def plan_text(points, blank=" "):
    waypoints = ",\n    ".join(
        f'{{"latitude":{blank}{lat:.7f},{blank}"longitude":{blank}{lon:.7f},{blank}"altitude":'
        f'{blank}{alt:.1f},{blank}"speed":{blank}8,{blank}"yaw":{blank}{yaw:.2f},{blank}"lastYaw":'
        f'{blank}0,{blank}"continue":{blank}true,{blank}"followPOI":{blank}false,{blank}"follow":'
        f'{blank}0,{blank}"actions":{blank}[{{"type":{blank}"TILT",{blank}"angle":{blank}-90,'
        f'{blank}"speed":{blank}10}}]}}'
        for lat, lon, alt, yaw in points)
    return ('{"title": "Benchmark survey", "version": "1", "date": 1583580000000,\n'
            ' "product": "ANAFI_4K", "uuid": "6d3f2a10-9b4c-4e21-8f7a-52c1d0e9ab34",\n'
            ' "zoomLevel": 17.25, "rotation": 0, "tilt": 0, "mapType": "satellite",\n'
            ' "progressive_course_activated": false, "dirty": false,\n'
            ' "plan": {"takeoff": [], "poi": [], "wayPoints": [\n    '
            + waypoints + '\n ]}}\n')


def track_text(points):
    trackpoints = "".join(
        f'    <trkpt lat="{lat:.7f}" lon="{lon:.7f}"> <ele>{alt:.1f}</ele> </trkpt>\n'
        for lat, lon, alt, _ in points)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="make_workloads">\n'
            '<trk>\n  <name>Benchmark survey</name>\n  <trkseg>\n'
            + trackpoints + '  </trkseg>\n</trk>\n</gpx>\n')


def write_memory_plans(folder, seed):
    """The plans whose peak memory the bench reports, each written in pieces."""
    ones = 20_000_000  # "1," each: 40 MB
    with open(folder / "ones.json", "w", encoding="ascii") as file:
        file.write("[")
        piece = "1," * 1_000_000
        for _ in range(ones // 1_000_000 - 1):
            file.write(piece)
        file.write(piece[:-2] + "1]")
    with open(folder / "blanks.json", "w", encoding="ascii") as file:
        piece = " " * 1_000_000
        for _ in range(200):
            file.write(piece)
    (folder / "million.json").write_text(plan_text(survey_points(1_000_000, seed), blank=""),
                                         encoding="utf-8")


def tile_name(latitude, longitude):
    return (f"{'N' if latitude >= 0 else 'S'}{abs(latitude):02d}"
            f"{'E' if longitude >= 0 else 'W'}{abs(longitude):03d}")


def write_terrain_tiles(folder, points):
    """A 1 arc-second tile (3601 x 3601 big-endian posts) for every square degree the survey
    touches, plain and zipped; hills of a few hundred metres from sines, a void now and then."""
    side = 3601
    keys = sorted({(math.floor(lat), math.floor(lon)) for lat, lon, _, _ in points})
    plain = folder / "terrain"
    zipped = folder / "terrain-zip"
    plain.mkdir(parents=True, exist_ok=True)
    zipped.mkdir(parents=True, exist_ok=True)
    column_wave = [math.sin(column / 97.0) for column in range(side)]
    for latitude, longitude in keys:
        posts = array.array("h")
        for row in range(side):
            base = 450 + 150 * math.sin((latitude * side + row) / 131.0)
            posts.extend(int(base + 120 * wave) for wave in column_wave)
            if row % 997 == 0:
                posts[-1] = -32768
        if sys.byteorder == "little":
            posts.byteswap()
        name = tile_name(latitude, longitude) + ".hgt"
        (plain / name).write_bytes(posts.tobytes())
        with zipfile.ZipFile(zipped / (name + ".zip"), "w", zipfile.ZIP_DEFLATED) as archive:
            archive.writestr(name, posts.tobytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path, help="where survey.json and survey_track.gpx go")
    parser.add_argument("--waypoints", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--terrain-tiles", action="store_true",
                        help="also the terrain tiles under the survey, plain and zipped")
    parser.add_argument("--memory-plans", action="store_true",
                        help="write ones.json, blanks.json and million.json instead")
    arguments = parser.parse_args()
    if arguments.memory_plans:
        arguments.folder.mkdir(parents=True, exist_ok=True)
        write_memory_plans(arguments.folder, arguments.seed)
        return
    points = survey_points(arguments.waypoints, arguments.seed)
    arguments.folder.mkdir(parents=True, exist_ok=True)
    (arguments.folder / "survey.json").write_text(plan_text(points), encoding="utf-8")
    (arguments.folder / "survey_track.gpx").write_text(track_text(points), encoding="utf-8")
    if arguments.terrain_tiles:
        write_terrain_tiles(arguments.folder, points)


if __name__ == "__main__":
    main()
