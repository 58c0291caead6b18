#!/usr/bin/env python3
"""Writes the gameplay scene's level files (content/data/Levels_*.json) from the layouts below.

The files are the data the game reads; this script is how they were laid out, kept so that a
change to every level of a mode is one edit. Run it from the top of the tree."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "data")
PAINTS = ["red", "blue", "yellow", "green", "orange", "white", "black", "grey"]


def obj(name, **kw):
    o = {"name": name}
    o.update(kw)
    return o


def scenery(n, length=220.0, ground="grass", buildings=True):
    out = [
        obj("Ground", shape="ground", at=[0, 0, length / 2 - 20], size=[400, 0, length + 200], material=ground, tag="Tarren"),
        obj("Road", shape="box", at=[0, 0.02, length / 2 - 10], size=[10, 0.04, length], material="asphalt", tag="Road", solid=False),
    ]
    for i in range(int(length // 20)):
        out.append(obj("RoadLine", shape="box", at=[0, 0.05, 5 + 20 * i], size=[0.3, 0.02, 6], material="line", solid=False))
    if buildings:
        walls = ["building", "brick", "concrete", "glass"]
        for i in range(int(length // 30)):
            for side in (-1, 1):
                h = 6 + ((n * 7 + i * 3 + (side + 1)) % 5) * 4
                out.append(obj("Building", shape="box", at=[side * 22, h / 2, 10 + 30 * i], size=[12, h, 16],
                               material=walls[(n + i + side) % 4]))
    return out


def spot(name, at, final, active, goal_parent=None):
    o = [obj(name, shape="spot", at=at, size=[5, 0, 7], material="marker", trigger=[5, 3, 7], active=active,
             components={"VehicleParking_Handler": {"isFinal": final}})]
    o.append(obj(name + " highlight", parent=name, shape="spot", at=[0, 0.02, 0], size=[4, 0, 6], material="goal"))
    o.append(obj(name + " arrow", parent=name, shape="box", at=[0, 3.5, 0], size=[0.6, 1.2, 0.6], material="goal", solid=False))
    return o


def route(goal, points, flight=False, hazard=False):
    r = {"goal": goal, "points": points}
    if flight:
        r["flight"] = True
    if hazard:
        r["hazard"] = True
    return r


def swap_legs(first, second, n):
    """Two vehicles, the swap at the first spot, the final spot further on."""
    objs = [obj("spawnPos", at=[0, 1.2, 0]), obj("secondSpawnPos", at=[3, 1.2, 70]),
            obj("VehicleNo[0]", vehicle=first, at=[0, 1.2, 0], material=PAINTS[n % 8], active=False)]
    if second:
        objs.append(obj("VehicleNo[1]", vehicle=second, at=[3, 1.2, 70], material=PAINTS[(n + 3) % 8], active=False))
        objs += spot("No_of_Parkings[0]", [0, 0, 60], False, True)
        objs += spot("No_of_Parkings[1]", [0, 0, 150], True, False)
        routes = [route("No_of_Parkings[0]", [[0, 0, 20], [0, 0, 60]]),
                  route("No_of_Parkings[1]", [[3, 0, 90], [0, 0, 120], [0, 0, 150]])]
    else:
        objs += spot("No_of_Parkings[0]", [0, 0, 120], True, True)
        routes = [route("No_of_Parkings[0]", [[0, 0, 20], [0, 0, 120]])]
    return objs, routes


def effects(n, objs):
    objs.append(obj("Transformations[0]", shape="sphere", size=[3, 3, 3], material="ring", solid=False, active=False))
    for name in ("mainCutscene", "StartingCutScene", "LevelCompleteAnim", "dummyTruck", "planeTrigger", "checkpoints[0]",
                 "checkpoints[1]", "dummies[0]", "dummies[1]"):
        objs.append(obj(name, active=False))
    objs.append(obj("skipCutscene", special="button", press="SkipMainCutScene", active=False))
    objs.append(obj("carCam", special="car_camera", active=False))


CYCLE = {1: ("robot", "car"), 2: ("truck", None), 3: ("truck", "robot"), 4: ("car", "bike"), 5: ("atv", "car"),
         6: ("truck", "car"), 7: ("plane", None)}
OBJECTIVES = {1: "Walk the robot to the marker, then drive the car to the parking spot",
              2: "Drive the truck to the parking spot", 3: "Drive the truck to the marker, then walk the robot on",
              4: "Drive the car to the marker, then ride the motorbike to the parking spot",
              5: "Ride the ATV to the marker, then drive the car to the parking spot",
              6: "Drive the truck to the marker, then the car to the parking spot",
              7: "Take off, fly down the valley and land on the far runway"}


def plane_level(n, objs):
    objs += [obj("Ground", shape="ground", at=[0, 0, 400], size=[600, 0, 1200], material="grass", tag="Tarren"),
             obj("Runway", shape="box", at=[0, 0.02, 120], size=[30, 0.04, 300], material="runway", tag="Road", solid=False),
             obj("FarRunway", shape="box", at=[0, 0.02, 760], size=[30, 0.04, 300], material="runway", tag="Road", solid=False)]
    for i in range(12):
        objs.append(obj("RunwayLight", shape="box", at=[-16 if i % 2 else 16, 0.2, 10 + 25 * (i // 2)], size=[0.5, 0.4, 0.5],
                        material="yellow", solid=False))
    for i in range(6):
        objs.append(obj("Hill", shape="sphere", at=[-90 + 36 * i, -10, 420 + (i % 3) * 30], size=[60, 60, 60], material="rock", solid=False))
    objs += [obj("spawnPos", at=[0, 1.9, 0]),
             obj("VehicleNo[0]", vehicle="plane", at=[0, 1.9, 0], material=PAINTS[n % 8], active=(n == 21)),
             obj("LandingSpot", shape="spot", at=[0, 0, 820], size=[40, 0, 200], material="marker", trigger=[40, 10, 200],
                 components={"dummyPlaneActive": {"realPlane": "@VehicleNo[0]"}})]
    return [route("LandingSpot", [[0, 0, 30], [0, 0, 180], [0, 30, 330], [0, 40, 500], [0, 20, 660], [0, 2, 760], [0, 0, 880]], True)]


def level_mode():
    levels = []
    for n in range(1, 22):
        place = (n - 1) % 7 + 1
        first, second = CYCLE[place]
        objs, routes = [], []
        if place == 7:
            routes = plane_level(n, objs)
        else:
            objs = scenery(n)
            legs, routes = swap_legs(first, second, n)
            objs += legs
        effects(n, objs)
        ctl = {"objectiveText": "Level %d: %s" % (n, OBJECTIVES[place]),
               "secObjective": "Find the marker | Park in the green spot", "startingCutSceneDuration": 3,
               "LevelCompleteAnimDuration": 2}
        if n == 2:
            # The timed level: 90 seconds on the clock.
            objs += [obj("TimerText", components={"Text": {}}),
                     obj("LevelTimer", components={"TimeScript": {"TimerVal": 90, "TimerText": "@TimerText"}})]
        if place == 4:
            # A lake beside the road that fails the level, mirroring the sky.
            objs += [obj("Lake", shape="water", at=[30, 0.05, 40], size=[30, 0, 40], material="water", solid=False,
                         components={"MirrorReflection": {"alpha": 0.6}}),
                     obj("LakeTrigger", at=[30, 0, 40], trigger=[30, 2, 40], tag="water", components={"LevelFailTrigger": {}})]
        if place == 5:
            objs += [obj("Crates", shape="box", at=[-8, 0.6, 40], size=[1.2, 1.2, 1.2], material="wood", trigger=[1.4, 1.4, 1.4],
                         components={"Distructable": {}})]
        levels.append({"number": n, "controller": ctl, "objects": objs, "routes": routes})
    return {"mode": "level", "levels": levels}


def transformation_mode():
    levels = []
    for n in range(1, 10):
        robot_first = n not in (3, 6, 9)
        first, second = ("robot", "car") if robot_first else ("car", "robot")
        objs = scenery(n + 40)
        legs, routes = swap_legs(first, second, n)
        objs += legs
        effects(n, objs)
        for name in ("Transformations[1]", "checkpoins", "dummyPlaneStart", "dummyPlane_Level10"):
            objs.append(obj(name, active=False))
        ctl = {"objectiveText": "Transformation %d: reach the marker as a %s, go on as a %s" % (n, first, second),
               "secObjective": "Transform at the marker", "startingCutSceneDuration": 3}
        levels.append({"number": n, "controller": ctl, "objects": objs, "routes": routes})
    return {"mode": "transformation", "levels": levels}


def course(n, vehicles, objs):
    objs += [obj("spawnPos", at=[0, 1.2, 0]), obj("carCam", special="car_camera", active=False),
             obj("dummyPlaneStart"), obj("checkpoins", active=False), obj("levelcompletecam", active=False)]
    for i, kind in enumerate(vehicles):
        objs.append(obj("VehicleNo[%d]" % i, vehicle=kind, at=[-8 - 6 * i, 1.2, -10], material=PAINTS[(n + i) % 8], active=False))


def stunt_mode():
    levels = []
    for n in range(1, 22):
        objs = scenery(n + 80, length=220, ground="sand", buildings=False)
        course(n, ["car", "atv", "truck", "car"], objs)
        for i in range(4):
            objs[-4 + i]["components"] = {"FinishPointHandler": {}}
        height = 0.8 + 0.1 * (n % 5)
        objs += [obj("Ramp", shape="wedge", at=[0, height / 2, 70], size=[8, height, 10], material="ramp", tag="Road"),
                 obj("Finish", shape="spot", at=[0, 0, 170], size=[12, 0, 4], material="goal", trigger=[12, 4, 4],
                     tag="Levelcomplete", components={"TriggerCall": {"call": "stunttime"}}),
                 obj("FinishArch", shape="box", at=[0, 6, 170], size=[14, 1, 1], material="red", solid=False),
                 obj("Pond", shape="water", at=[40, 0.05, 60], size=[20, 0, 20], material="water", solid=False),
                 obj("PondTrigger", at=[40, 0, 60], trigger=[20, 2, 20], tag="water")]
        for i in range(6):
            objs.append(obj("Cone", shape="cylinder", at=[-5 if i % 2 else 5, 0.4, 30 + 20 * i], size=[0.5, 0.8, 0.5],
                            material="orange", solid=False))
        ctl = {"objectiveText": "Stunt %d: jump the ramp and cross the finish" % n, "secObjective": "Mind the pond"}
        routes = [route("Finish", [[0, 0, 20], [0, 0, 100], [0, 0, 170]]),
                  route("PondTrigger", [[0, 0, 20], [20, 0, 45], [40, 0, 60]], hazard=True)]
        levels.append({"number": n, "controller": ctl, "objects": objs, "routes": routes})
    return {"mode": "stunt", "levels": levels}


def challenge_mode():
    levels = []
    for n in range(1, 22):
        objs = [obj("Ground", shape="ground", at=[0, 0, 60], size=[300, 0, 300], material="grass", tag="Tarren"),
                obj("ParkingLot", shape="box", at=[0, 0.02, 60], size=[60, 0.04, 140], material="concrete", tag="Road", solid=False)]
        course(n, ["bike", "car"], objs)
        objs += [obj("carMesh[0]", parent="VehicleNo[1]", shape="box", at=[0, 1.0, 0], size=[2.05, 0.5, 4.2], solid=False),
                 obj("carMesh[1]", parent="VehicleNo[1]", shape="box", at=[0, 1.5, -0.3], size=[1.75, 0.4, 2.0], solid=False)]
        x = [-12, -6, 0, 6, 12][n % 5]
        for i in range(5):
            if [-12, -6, 0, 6, 12][i] != x:
                objs.append(obj("ParkedCar", shape="box", at=[[-12, -6, 0, 6, 12][i], 0.8, 110], size=[2, 1.6, 4.4],
                                material=PAINTS[(n + i) % 8]))
        for i in range(8):
            objs.append(obj("Cone", shape="cylinder", at=[-4 if i % 2 else 4, 0.4, 15 + 10 * i], size=[0.5, 0.8, 0.5],
                            material="orange", solid=False))
        objs += spot("ParkingSpot", [x, 0, 110], True, True)
        ctl = {"objectiveText": "Challenge %d: park between the cars" % n, "secObjective": "Do not touch the cones"}
        routes = [route("ParkingSpot", [[0, 0, 20], [0, 0, 80], [x, 0, 95], [x, 0, 110]])]
        levels.append({"number": n, "controller": ctl, "objects": objs, "routes": routes})
    return {"mode": "challenge", "levels": levels}


def shoot_mode():
    levels = []
    for n in range(1, 9):
        objs = scenery(n + 120, length=180)
        objs += [obj("spawnPos", at=[0, 1.2, 0]), obj("carCam", special="car_camera", active=False)]
        for i in range(4):
            objs.append(obj("VehicleNo[%d]" % i, vehicle=["car", "atv", "truck", "car"][i], at=[-8 - 6 * i, 1.2, -10],
                            material=PAINTS[(n + i) % 8], active=False))
        objs += [obj("carControls", active=False), obj("cutScene", active=False), obj("mainCutScene", active=False),
                 obj("skipCutScene", special="button", press="SkipMainCutScene", active=False),
                 obj("MeetingPoint", shape="spot", at=[0, 0, 80], size=[8, 0, 6], material="goal", trigger=[8, 3, 6],
                     components={"ShootModeParkingHandler": {}}),
                 obj("playerSpawnPos", at=[0, 0.05, 88]),
                 obj("fps", at=[0, 0.05, 88], active=False),
                 obj("fpsPlayerGO", parent="fps", special="on_foot", material="green"),
                 obj("fpsCamera", parent="fps", special="rig_camera"),
                 obj("GunNo[0]", parent="fps", at=[0.3, 1.4, 0.5]),
                 obj("GunNo[1]", parent="fps", at=[0.3, 1.4, 0.5], active=False),
                 obj("fpsControls", active=False),
                 obj("fpsControls child 0", parent="fpsControls"),
                 obj("fireButton", parent="fpsControls child 0", special="button", press="FireButton"),
                 obj("fpsCanvas", active=False),
                 obj("enemyCount", parent="fpsCanvas", components={"Text": {}}),
                 obj("healthFiller", parent="fpsCanvas", components={"Image": {}}),
                 obj("gangsters", active=False)]
        for i, (x, z) in enumerate([(-3, 118), (3, 122), (0, 126)]):
            objs.append(obj("Enemy %d" % (i + 1), parent="gangsters", special="enemy", at=[x, 0.05, z], material="black",
                            components={"StartEnemy": {}}))
        objs += [obj("Barrels", shape="cylinder", at=[6, 0.6, 110], size=[1.2, 1.2, 1.2], material="red",
                     components={"explosionForce": {"radius": 6, "power": 300}})]
        ctl = {"objectiveText": "Shoot %d: drive to the meeting point and take the gang down" % n, "totalEnemies": 3,
               "cutSceneDuration": 3, "mainCutSceneDuration": 8}
        routes = [route("MeetingPoint", [[0, 0, 20], [0, 0, 80]])]
        levels.append({"number": n, "controller": ctl, "objects": objs, "routes": routes})
    return {"mode": "shoot", "levels": levels}


def free_mode():
    objs = scenery(200, length=300)
    objs += [obj("spawnPos", at=[0, 1.2, 0]), obj("secondSpawnPos", at=[20, 1.2, 30]), obj("dummyPlaneStart"),
             obj("carCam", special="car_camera", active=False), obj("checkpoins", active=False), obj("cityMap"),
             obj("Planedata", active=False),
             obj("VehicleNo[0]", vehicle="car", at=[-8, 1.2, -10], material="red", active=False),
             obj("VehicleNo[1]", vehicle="car", at=[-14, 1.2, -10], material="blue", active=False),
             obj("VehicleNo[2]", vehicle="plane", at=[0, 1.9, 0], material="white", active=False),
             obj("CoinPrefab", special="template", shape="coin", material="coin", tag="Coin", trigger=[1.5, 1.5, 1.5]),
             obj("RingPrefab", special="template", shape="ring", size=[6, 6, 6], material="ring", tag="Ring", trigger=[5, 5, 1])]
    for i in range(12):
        objs.append(obj("CoinPos[%d]" % i, at=[-3 + 6 * (i % 2), 1, 30 + 15 * i]))
    for i in range(6):
        objs.append(obj("RingPos[%d]" % i, at=[0, 3, 60 + 30 * i]))
    objs += spot("FinishParking", [0, 0, 260], True, True)
    ctl = {"objectiveText": "Free ride: collect coins and rings, park at the end of the avenue",
           "secObjective": "Try the aeroplane"}
    routes = [route("FinishParking", [[0, 0, 20], [0, 0, 200], [0, 0, 260]])]
    return {"mode": "free", "levels": [{"number": 1, "controller": ctl, "objects": objs, "routes": routes}]}


def write(name, doc):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


write("Levels_Level", level_mode())
write("Levels_Transformation", transformation_mode())
write("Levels_Stunt", stunt_mode())
write("Levels_Challenge", challenge_mode())
write("Levels_Shoot", shoot_mode())
write("Levels_Free", free_mode())
