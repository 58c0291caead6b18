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


def spot(name, at, final, active, closed=False):
    """A parking spot; a closed one has its collider off and its highlight hidden until opened."""
    o = [obj(name, shape="spot", at=at, size=[5, 0, 7], material="marker", trigger=[5, 3, 7], active=active,
             collider_enabled=not closed,
             components={"VehicleParking_Handler": {"isFinal": final},
                         "LevelCompleteHandler": {"greenPark": "@" + name + " highlight"}})]
    o.append(obj(name + " highlight", parent=name, shape="spot", at=[0, 0.02, 0], size=[4, 0, 6], material="goal",
                 active=not closed))
    o.append(obj(name + " arrow", parent=name, shape="box", at=[0, 3.5, 0], size=[0.6, 1.2, 0.6], material="goal", solid=False))
    return o


def route(goal, points, flight=False, hazard=False):
    r = {"goal": goal, "points": points}
    if flight:
        r["flight"] = True
    if hazard:
        r["hazard"] = True
    return r


def swap_legs(first, second, n, closed_final=False):
    """Two vehicles, the swap at the first spot, the final spot further on."""
    objs = [obj("spawnPos", at=[0, 1.2, 0], tag="StartPoint"), obj("secondSpawnPos", at=[3, 1.2, 70]),
            obj("VehicleNo[0]", vehicle=first, at=[0, 1.2, 0], material=PAINTS[n % 8], active=False)]
    if second:
        objs.append(obj("VehicleNo[1]", vehicle=second, at=[3, 1.2, 70], material=PAINTS[(n + 3) % 8], active=False))
        objs += spot("No_of_Parkings[0]", [0, 0, 60], False, True)
        objs += spot("No_of_Parkings[1]", [0, 0, 150], True, False, closed_final)
        routes = [route("No_of_Parkings[0]", [[0, 0, 20], [0, 0, 60]]),
                  route("No_of_Parkings[1]", [[3, 0, 90], [0, 0, 120], [0, 0, 150]])]
    else:
        objs += spot("No_of_Parkings[0]", [0, 0, 120], True, True)
        routes = [route("No_of_Parkings[0]", [[0, 0, 20], [0, 0, 120]])]
    return objs, routes


def effects(n, objs):
    objs.append(obj("Transformations[0]", shape="sphere", size=[3, 3, 3], material="ring", solid=False, active=False))
    for name in ("dummyTruck", "planeTrigger", "checkpoints[0]", "checkpoints[1]", "dummies[0]", "dummies[1]"):
        objs.append(obj(name, active=False))
    # The opening: its animator picks the first cut-scene; then two shots of the start, 1.5 s each,
    # within the controller's three seconds. The win plays two shots of the finish.
    objs.append(obj("mainCutscene", active=False, components={"Animator": {}, "CutSceneHandler": {"CutScene1": True}}))
    opening = obj("StartingCutScene", active=False)
    objs.append(opening)
    opening["components"] = {"StartingCutscene": {"cutscenes": cutscene_shots(objs, "StartingCutScene", "cutscenes", 0),
                                                  "durations": "1.5 | 1.5"}}
    win = obj("LevelCompleteAnim", active=False)
    objs.append(win)
    win["components"] = {"CameraChanger": {"cutScenes": cutscene_shots(objs, "LevelCompleteAnim", "cutScenes", 110),
                                           "durations": "1 | 1"}}
    objs.append(obj("skipCutscene", special="button", press="SkipMainCutScene", active=False))
    objs.append(obj("carCam", special="car_camera", active=False))


def cutscene_shots(objs, holder, field, at_z):
    """Two camera shots under a shot sequencer's object, looking back at the start."""
    names = []
    for i, (x, y) in enumerate([(12, 6), (-10, 4)]):
        name = "%s[%d]" % (field, i)
        objs.append(obj(name, parent=holder, special="rig_camera", at=[x, y, at_z], rot=[15, 180 if i else -150, 0],
                        active=False))
        names.append("@" + name)
    return " | ".join(names)


def road_extras(n, place, objs, routes):
    """What a road level holds besides its legs: camera zones, mirrors, pedestrians, signs, a cliff."""
    if place == 1:
        # A close-up zone half-way, and a stretch of clear air in the town's haze.
        objs += [obj("CloseUpZone", at=[0, 0, 100], trigger=[10, 4, 20], components={"CarCamTriger": {"carcam": "@carCam"}}),
                 obj("camera_fog", components={"FogAndSmokeFilter": {}}),
                 obj("ClearAir", at=[0, 0, 35], trigger=[10, 4, 10], components={"turncameraon": {"camera_fog": "@camera_fog"}})]
    if place == 1:
        # Coins along the second leg, spinning.
        for i in range(3):
            objs.append(obj("Coin", shape="coin", at=[0, 1, 85 + 12 * i], material="coin", tag="Coin", trigger=[1.5, 1.5, 1.5],
                            components={"AddCoins": {"isCoin": True}, "Rotate": {"rot_y": 180}}))
    if place == 2:
        # A boom barrier that goes up as the truck arrives (the boom stays clear of the cab).
        objs += [obj("anim", shape="box", at=[-3, 4.2, 45], size=[6, 0.3, 0.3], material="red", solid=False,
                     components={"Animator": {}}),
                 obj("BarrierPost", shape="box", at=[-6, 2, 45], size=[0.4, 4, 0.4], material="white", solid=False),
                 obj("BarrierZone", at=[0, 0, 38], trigger=[10, 4, 4], components={"BarrierControl": {"anim": "@anim"}})]
    if place == 3:
        # Pedestrians on the pavement: running one down fails the level.
        for i, z in enumerate([40, 95]):
            objs.append(obj("Pedestrian %d" % (i + 1), shape="cylinder", at=[-8, 0.9, z], size=[0.5, 1.8, 0.5],
                            material=PAINTS[(n + i) % 8], solid=False, trigger=[0.8, 1.8, 0.8], tag="Passenger",
                            components={"Animation": {}, "CharacterAnimScript": {}}))
        routes.append(route("Pedestrian 1", [[0, 0, 20], [-8, 0, 40]], hazard=True))
        # Off the road to the left a cliff: going over it is a crash, shown in slow motion from the
        # side, and the level fails.
        objs += [obj("CliffEdge", shape="box", at=[-34, -0.4, 60], size=[12, 0.8, 30], material="rock", solid=False),
                 obj("Side_camera", special="rig_camera", at=[-20, 5, 50], rot=[10, -60, 0], active=False,
                     components={"LevelFailCrash": {}}),
                 obj("CliffDrop", at=[-34, 0, 60], trigger=[12, 4, 30], components={"slowmo_effect": {"Side_camera": "@Side_camera"}})]
        routes.append(route("CliffDrop", [[0, 0, 20], [-12, 0, 25], [-34, 0, 25], [-34, 0, 55]], hazard=True))
    if place == 4:
        # The mirror rig rides with the first vehicle and carries the three driving mirrors.
        objs += [obj("MirrorRig", components={"FollowCamera": {"target": "@VehicleNo[0]", "offsetPosition": "0 1.2 0",
                                                               "lookAt": False},
                                              "Mirrors": {"leftMirror": "@leftMirror", "rightMirror": "@rightMirror",
                                                          "backMirror": "@backMirror"}})]
        for name, x, yaw in [("leftMirror", -1, 160), ("rightMirror", 1, 200), ("backMirror", 0, 180)]:
            objs.append(obj(name, parent="MirrorRig", at=[x, 0, 0], rot=[0, yaw, 0], components={"Camera": {"depth": -5}}))
        # A waterfall feeding the lake.
        objs.append(obj("Waterfall", shape="box", at=[46, 6, 40], size=[2, 12, 12], material="water", solid=False,
                        components={"WaterFall_Texture": {"speed": 0.4}}))
    if place == 6:
        # Scrolling signs on the buildings.
        objs += [obj("NewsTicker", shape="box", at=[-15.9, 9, 60], size=[0.2, 1.2, 10], material="white", solid=False,
                     components={"TextureOffSet": {"scrollSpeed": -0.25}}),
                 obj("SciFiSign", shape="box", at=[15.9, 10, 100], size=[0.2, 4, 3], material="glass", solid=False,
                     components={"SciFiOffSet": {"scrollSpeed": 0.3}})]


def plane_extras(n, objs):
    """The airport: the town beside the first runway gives way to the airport, a blinking beacon,
    the landing gear on the approach, the crash check and the wreck swap."""
    objs.append(obj("city"))
    for i in range(3):
        objs.append(obj("CityBlock", parent="city", shape="box", at=[-45, 8, 60 + 40 * i], size=[14, 16, 14], material="building"))
    objs.append(obj("Airport", active=False))
    objs += [obj("Terminal", parent="Airport", shape="box", at=[45, 5, 700], size=[20, 10, 40], material="glass"),
             obj("Tower", parent="Airport", shape="box", at=[40, 12, 760], size=[4, 24, 4], material="concrete"),
             obj("Beacon", parent="Tower", shape="sphere", at=[0, 13, 0], size=[1.5, 1.5, 1.5], material="red", solid=False,
                 components={"OnOff": {}}),
             obj("AirportGate", at=[0, 0, 420], trigger=[200, 120, 10],
                 components={"EnvironmentSwitch": {"city": "@city", "Airport": "@Airport"}}),
             obj("GearZone", at=[0, 0, 680], trigger=[60, 60, 120], components={"TyreOpenTriger": {"Tyre": "@VehicleNo[0]"}}),
             obj("AirportLevelFail", components={"AirportLevelFail": {}}),
             obj("River", shape="water", at=[0, 0.05, 480], size=[600, 0, 30], material="water", solid=False),
             obj("RiverTrigger", at=[0, 0, 480], trigger=[600, 3, 30], tag="water",
                 components={"WaterHitTriger": {"camPlane": "Cameras/planecam"}})]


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
    # The runway lights chase one another towards the take-off end.
    objs.append(obj("RunwayLights", components={"RunWay_Lights_Handler": {"delay": 0.1}}))
    for i in range(12):
        objs.append(obj("RunwayLight", parent="RunwayLights", shape="box", at=[-16 if i % 2 else 16, 0.2, 10 + 25 * (i // 2)],
                        size=[0.5, 0.4, 0.5], material="yellow", solid=False))
    for i in range(6):
        objs.append(obj("Hill", shape="sphere", at=[-90 + 36 * i, -10, 420 + (i % 3) * 30], size=[60, 60, 60], material="rock", solid=False))
    objs += [obj("spawnPos", at=[0, 1.9, 0], tag="StartPoint"),
             obj("VehicleNo[0]", vehicle="plane", at=[0, 1.9, 0], material=PAINTS[n % 8], active=(n == 21),
                 components={"Animation": {}}),
             obj("LandingSpot", shape="spot", at=[0, 0, 820], size=[40, 0, 200], material="marker", trigger=[40, 10, 200],
                 components={"dummyPlaneActive": {"realPlane": "@VehicleNo[0]"}})]
    plane_extras(n, objs)
    return [route("LandingSpot", [[0, 0, 30], [0, 0, 180], [0, 30, 330], [0, 40, 500], [0, 20, 660], [0, 2, 760], [0, 0, 880]], True)]


def forklift_level(n, objs):
    """The warehouse: drive the forklift to the pallet, lift the box onto the high shelf."""
    objs += scenery(n, length=120, buildings=False)
    objs += [obj("Warehouse", shape="box", at=[-14, 5, 50], size=[12, 10, 40], material="brick"),
             obj("spawnPos", at=[0, 1.2, 0], tag="StartPoint"),
             obj("VehicleNo[0]", vehicle="forklift", at=[0, 1.2, 0], material="yellow", active=False),
             obj("ForkOperator", parent="VehicleNo[0]",
                 components={"ForkLiftOperator": {"speed": 0.8, "upperLimit": 3.0, "lowerLimit": 0.35,
                                                  "slider": "@ForkSlider", "PlayerTriger": "@PlayerTriger",
                                                  "UpDownButtons": "@UpDownButtons"}}),
             obj("ForkSlider", parent="VehicleNo[0]", shape="box", at=[0, 0.35, 1.15], size=[1.1, 0.5, 0.1],
                 material="grey", solid=False),
             obj("Forks", parent="ForkSlider", shape="box", at=[0, -0.22, 0.65], size=[0.9, 0.06, 1.3], material="grey",
                 solid=False),
             obj("Box", parent="ForkSlider", shape="box", at=[0, 0.25, 0.7], size=[1.0, 0.8, 1.0], material="wood",
                 trigger=[1.0, 0.8, 1.0], active=False, components={"BoxPickUpTriger": {}, "BoxFallTrigger": {}}),
             obj("PlayerTriger", parent="ForkSlider", at=[0, 0, 0.7], trigger=[0.6, 0.3, 0.6], active=False),
             obj("UpDownButtons", active=False),
             obj("Pallet", shape="box", at=[0, 0.1, 44], size=[1.4, 0.2, 1.4], material="wood", solid=False),
             obj("DummyBox", shape="box", at=[0, 0.6, 44], size=[1.0, 0.8, 1.0], material="wood", solid=False),
             obj("miniCam", special="rig_camera", at=[6, 4, 36], rot=[20, -60, 0], active=False),
             obj("WorkZone", at=[0, 0, 35], trigger=[6, 3, 12], components={"ForkLifterCamTriger": {"miniCam": "@miniCam"}}),
             obj("PickUpPlace", at=[0, 0, 41], trigger=[4, 3, 6],
                 components={"ForklifterTrigger": {"ForkLifter": "@VehicleNo[0]", "Box": "@Box", "DummyBox": "@DummyBox"}}),
             # Half-way up the mast the raised fork opens the shelf.
             obj("ShelfOpener", at=[0, 1.6, 41], trigger=[3, 0.4, 8],
                 components={"ForkLifterParkingTriger": {"parking": "@DropShelf"}}),
             obj("Shelf", shape="box", at=[0, 2.0, 47], size=[3, 0.2, 2], material="orange", solid=False),
             obj("DropShelf", at=[0, 2.5, 41], trigger=[3, 1, 8], collider_enabled=False, tag="parking")]
    objs += [obj("No_of_Parkings[0]", active=False)]
    return [route("PickUpPlace", [[0, 0, 20], [0, 0, 40]])]


def level_mode():
    levels = []
    for n in range(1, 22):
        place = (n - 1) % 7 + 1
        first, second = CYCLE[place]
        objs, routes = [], []
        if place == 7:
            routes = plane_level(n, objs)
        elif n == 9:
            routes = forklift_level(n, objs)
        else:
            objs = scenery(n)
            legs, routes = swap_legs(first, second, n, closed_final=(n == 5))
            objs += legs
            road_extras(n, place, objs, routes)
        if n == 5:
            # The second leg's rings: passing both opens the final parking spot.
            objs.append(obj("Rings", components={"TotalCheckPoints": {}}))
            for i, z in enumerate([100, 130]):
                objs.append(obj("CheckRing %d" % (i + 1), parent="Rings", at=[1, 0, z], trigger=[8, 4, 1.5],
                                components={"RingCollisionEnabler": {"parking": "@No_of_Parkings[1]"}}))
                objs.append(obj("CheckRing %d hoop" % (i + 1), parent="CheckRing %d" % (i + 1), shape="ring", at=[0, 3, 0],
                                size=[7, 7, 7], material="ring"))
        if n == 10:
            objs += [obj("slowdownText", active=False),
                     obj("SlowZone", at=[0, 0, 40], trigger=[10, 3, 4], components={"SlowDownTriger": {"slowdownText": "@slowdownText"}})]
        effects(n, objs)
        ctl = {"objectiveText": "Level %d: %s" % (n, OBJECTIVES[place]),
               "secObjective": "Find the marker | Park in the green spot", "startingCutSceneDuration": 3,
               "LevelCompleteAnimDuration": 2}
        if place != 7:
            # The arrow over the road that points at the level's destination.
            objs.append(obj("Arrow", shape="box", at=[0, 6, 10], size=[0.6, 0.6, 2.5], material="goal", solid=False,
                            tag="Arrows", components={"ArrowLookAt": {}}))
        if n == 2:
            # Collectable markers along the road, and the ramp that comes up at the end.
            for i, z in enumerate([30, 60, 90]):
                objs.append(obj("Marker %d" % (i + 1), shape="cylinder", at=[0, 0.5, z], size=[1, 1, 1], material="yellow",
                                solid=False, trigger=[2, 2, 2], components={"CheckPoint": {}}))
            objs += [obj("RampHint", at=[0, 0, 110], trigger=[8, 3, 2], components={"truckAnimScript": {"Ramp": "@LoadingRamp",
                                                                                                   "SliderPlane": "@SliderPlane"}}),
                     obj("LoadingRamp", shape="wedge", at=[8, 0.5, 125], size=[4, 1, 6], material="ramp", active=False),
                     obj("SliderPlane", shape="box", at=[8, 1.0, 131], size=[4, 0.1, 6], material="grey", solid=False, active=False)]
        if n == 3:
            for i, z in enumerate([25, 45]):
                objs.append(obj("Gate %d" % (i + 1), shape="ring", at=[0, 3, z], size=[8, 8, 8], material="ring", solid=False))
                objs.append(obj("GateMarker %d" % (i + 1), at=[0, 0, z], trigger=[6, 3, 1.5],
                                components={"AudioSource": {}, "CheckPointDestroy": {"ding": "@GateMarker %d" % (i + 1)}}))
        if n == 8:
            objs += [obj("tiltHelp", active=False),
                     obj("TiltZone", at=[0, 0, 30], trigger=[10, 3, 4], components={"TiltHelp": {"tiltHelp": "@tiltHelp"}})]
        if place == 4:
            # Off the road: a nitro can and a health pack to pick up when the player turns aside.
            objs += [obj("Nitro", shape="cylinder", at=[-4, 0.5, 100], size=[0.6, 1, 0.6], material="blue", solid=False,
                         trigger=[1, 1, 1], components={"NosPickup": {}}),
                     obj("HealthPack", shape="box", at=[4, 0.4, 110], size=[0.8, 0.8, 0.8], material="white", solid=False,
                         trigger=[1, 1, 1], components={"AudioSource": {}, "AddHealth": {"pickupSound": "@HealthPack"}})]
        if n == 2:
            # The timed level: 90 seconds on the clock.
            objs += [obj("TimerText", components={"Text": {}}),
                     obj("TimerLight", parent="TimerText", components={"Image": {}, "LightAnimation": {}}),
                     obj("LevelTimer", components={"TimeScript": {"TimerVal": 90, "TimerText": "@TimerText"}})]
        if place == 4:
            # A lake beside the road that fails the level, mirroring the sky.
            objs += [obj("Lake", shape="water", at=[30, 0.05, 40], size=[30, 0, 40], material="water", solid=False,
                         components={"MirrorReflection": {"alpha": 0.6}}),
                     obj("LakeTrigger", at=[30, 0, 40], trigger=[30, 2, 40], tag="water", components={"LevelFailTrigger": {}})]
        if place == 6:
            # Traffic on the other lane, which the player can ram.
            objs += [obj("Traffic %d" % (i + 1), special="traffic", material=PAINTS[(n + i + 2) % 8], speed=7,
                         path=[[-3.5, 0.05, 200 - 70 * i], [-3.5, 0.05, -10], [-3.5, 0.05, 200]], tag="Traffic",
                         components={"TrafficAI": {}}) for i in range(2)]
            # The second car waits while the player stands in its lane, just ahead or beside it.
            waiting = objs[-1]
            waiting["trigger"] = [3, 3, 8]
            waiting["components"]["TrafficControlScript"] = {}
        if place == 5:
            # Off the road to the right the quarry takes the vehicle out of play until it is
            # revived at the last respawn point passed.
            objs += [obj("Quarry", shape="box", at=[30, -0.5, 30], size=[16, 1, 16], material="rock", solid=False),
                     obj("OutOfPlay", at=[30, 0, 30], trigger=[16, 3, 16], components={"CheckPoint_Respawn": {}}),
                     obj("RespawnPoint", at=[0, 1.2, 20], trigger=[10, 3, 2], components={"GetCheckPoint": {}, "AudioSource": {}})]
            routes.append(route("OutOfPlay", [[0, 0, 25], [30, 0, 30]], hazard=True))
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
    objs += [obj("spawnPos", at=[0, 1.2, 0], tag="StartPoint"), obj("carCam", special="car_camera", active=False),
             obj("dummyPlaneStart"), obj("checkpoins", active=False), obj("levelcompletecam", active=False)]
    for i, kind in enumerate(vehicles):
        objs.append(obj("VehicleNo[%d]" % i, vehicle=kind, at=[-8 - 6 * i, 1.2, -10], material=PAINTS[(n + i) % 8], active=False))


def stunt_mode():
    levels = []
    for n in range(1, 22):
        objs = scenery(n + 80, length=220, ground="sand", buildings=False)
        objs.append(obj("Sun", special="sun", rot=[50, -35, 0]))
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
        # Beside the course: a blast to set off and pins to knock down.
        objs += [obj("BlastBarrel", shape="cylinder", at=[-20, 0.6, 110], size=[1.2, 1.2, 1.2], material="red", solid=False,
                     trigger=[2, 2, 2], components={"Blast_effect": {}}),
                 obj("BlastFire", parent="BlastBarrel", shape="sphere", at=[0, 1, 0], size=[4, 4, 4], material="orange",
                     solid=False, active=False),
                 obj("Pins", at=[20, 0, 120], trigger=[4, 2, 4], components={"AudioSource": {}, "bowling_effect": {}})]
        for i in range(6):
            objs.append(obj("Pin", parent="Pins", shape="cylinder", at=[-1.5 + (i % 3) * 1.5, 0.5, (i // 3) * 1.5],
                            size=[0.4, 1, 0.4], material="white", solid=False))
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
        objs += spot("ParkingSpot", [x, 0, 110], True, n != 3)
        if n == 3:
            # Three rings on the way open the parking spot.
            objs.append(obj("total_Rings_Count", components={"Total_Rings_Count": {},
                                                      "Rings_Calculator_AQ": {"total_Rings_TOget": 3, "parking_spot": "@ParkingSpot"}}))
            objs += [obj("ringCollectHelp", active=False),
                     obj("RingHint", at=[0, 0, 24], trigger=[10, 4, 2], components={"RingColectingHelp": {"ringCollectHelp": "@ringCollectHelp"}})]
            for i, z in enumerate([30, 50, 70]):
                objs.append(obj("Ring %d" % (i + 1), at=[0, 0, z], trigger=[4, 4, 1.5],
                                components={"Opponent_Ring_Counter": {"total_Rings_Count": "@total_Rings_Count"}}))
                objs.append(obj("Ring %d hoop" % (i + 1), parent="Ring %d" % (i + 1), shape="ring", at=[0, 2.5, 0],
                                size=[5, 5, 5], material="ring"))
        ctl = {"objectiveText": "Challenge %d: park between the cars" % n, "secObjective": "Do not touch the cones"}
        routes = [route("ParkingSpot", [[0, 0, 20], [0, 0, 80], [x, 0, 95], [x, 0, 110]])]
        levels.append({"number": n, "controller": ctl, "objects": objs, "routes": routes})
    return {"mode": "challenge", "levels": levels}


def shoot_mode():
    levels = []
    for n in range(1, 9):
        objs = scenery(n + 120, length=180)
        objs += [obj("spawnPos", at=[0, 1.2, 0], tag="StartPoint"), obj("carCam", special="car_camera", active=False)]
        for i in range(4):
            objs.append(obj("VehicleNo[%d]" % i, vehicle=["car", "atv", "truck", "car"][i], at=[-8 - 6 * i, 1.2, -10],
                            material=PAINTS[(n + i) % 8], active=False))
        # The approach: the camera flies over the meeting point in two shots. The meeting: two
        # animated cut-scenes drawn at random until it is skipped or ends.
        objs += [obj("cutScene", active=False, components={"CutsceneTweener": {
                     "cameraObject": "@cameraObject",
                     "cutscenes": "@flight1 -> @flight2 1.5 | @flight2 -> @flight3 1.5"}}),
                 obj("cameraObject", parent="cutScene", special="rig_camera"),
                 obj("flight1", parent="cutScene", at=[20, 20, 40], rot=[30, -30, 0]),
                 obj("flight2", parent="cutScene", at=[10, 12, 70], rot=[25, -20, 0]),
                 obj("flight3", parent="cutScene", at=[0, 8, 100], rot=[20, 0, 0]),
                 obj("mainCutScene", active=False, components={"Cutscenes": {
                     "cutscenes": "@meeting1 GangArrives 4 | @meeting2 GangWaits 4"}}),
                 obj("meeting1", parent="mainCutScene", special="rig_camera", at=[8, 3, 110], rot=[5, -40, 0], active=False),
                 obj("meeting2", parent="mainCutScene", special="rig_camera", at=[-8, 3, 130], rot=[5, 150, 0], active=False)]
        objs += [obj("carControls", active=False),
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
                 obj("fpsCanvas", active=False, components={"Canvas": {}}),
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
    objs += [obj("spawnPos", at=[0, 1.2, 0], tag="StartPoint"), obj("secondSpawnPos", at=[20, 1.2, 30]), obj("dummyPlaneStart"),
             obj("carCam", special="car_camera", active=False), obj("checkpoins", active=False), obj("cityMap"),
             obj("Planedata", active=False),
             obj("VehicleNo[0]", vehicle="car", at=[-8, 1.2, -10], material="red", active=False),
             obj("VehicleNo[1]", vehicle="car", at=[-14, 1.2, -10], material="blue", active=False),
             # The free ride's aeroplane carries the crash check: a hit harder than the limit wrecks it.
             # (The career's aeroplane levels leave it off: their touchdown at the route's speed
             # carries a squared contact speed at the check's cap, which any limit below it fails.)
             obj("VehicleNo[2]", vehicle="plane", at=[0, 1.9, 0], material="white", active=False,
                 components={"AirplaneCollisionForce_Detector": {"collisionForceLimit": 1200}}),
             obj("AirportLevelFail", components={"AirportLevelFail": {}}),
             obj("CoinPrefab", special="template", shape="coin", material="coin", tag="Coin", trigger=[1.5, 1.5, 1.5],
                 components={"AddCoins": {"isCoin": True}, "Rotate": {"rot_y": 180}}),
             obj("RingPrefab", special="template", shape="ring", size=[6, 6, 6], material="ring", tag="Ring", trigger=[5, 5, 1],
                 components={"AddCoins": {"isCoin": False}})]
    for i in range(12):
        objs.append(obj("CoinPos[%d]" % i, at=[0, 0.6, 30 + 15 * i]))
    for i in range(6):
        objs.append(obj("RingPos[%d]" % i, at=[0, 3, 60 + 30 * i]))
    # The free ride runs through day and night: an hour every 20 seconds.
    objs += [obj("Sun", special="sun", rot=[50, -35, 0]), obj("StarsFx", active=False), obj("CloudsFx"),
             obj("DayNight", components={"DayNightManager": {"TimeSpeed": 0.05, "Sun": "@Sun", "StarsFx": "@StarsFx",
                                                             "CloudsFx": "@CloudsFx",
                 # Dark blue at midnight, soft daylight at noon; the level's sun shines beside the scene's.
                 "AmbientColor": "0.08 0.1 0.2 0 | 0.35 0.35 0.38 0.5 | 0.08 0.1 0.2 1",
                 "DirectionalColor": "0.1 0.1 0.2 0 | 0.5 0.48 0.44 0.5 | 0.1 0.1 0.2 1"}})]
    objs += spot("FinishParking", [0, 0, 260], True, True)
    ctl = {"objectiveText": "Free ride: collect coins and rings, park at the end of the avenue",
           "secObjective": "Try the aeroplane"}
    routes = [route("FinishParking", [[0, 0, 20], [0, 0, 200], [0, 0, 260]])]
    return {"mode": "free", "levels": [{"number": 1, "controller": ctl, "objects": objs, "routes": routes}]}


# What an object holds when its file does not say.
DEFAULTS = {"active": True, "solid": True, "collider_enabled": True}


def tidy(value):
    """Whole numbers written without a fraction ("90", not "90.0"); the game reads them alike."""
    if isinstance(value, float) and value.is_integer():
        return int(value)
    if isinstance(value, list):
        return [tidy(v) for v in value]
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    return value


def one_line(value):
    return json.dumps(tidy(value), separators=(", ", ": "))


def merge_runs(objects):
    """Objects in a row that differ only where they stand become one with "at_each": the game makes
    it once at each point, in order, as if each were written out."""
    out = []
    for o in objects:
        rest = {k: v for k, v in o.items() if k != "at"}
        last = out[-1] if out else None
        if "at" in o and last is not None and ("at" in last or "at_each" in last):
            last_rest = {k: v for k, v in last.items() if k not in ("at", "at_each")}
            if last_rest == rest:
                if "at" in last:
                    last["at_each"] = [last.pop("at")]
                last["at_each"].append(o["at"])
                continue
        out.append(dict(o))
    # The points where the position stands, after the name.
    return [{"name": o["name"], "at_each": o["at_each"], **{k: v for k, v in o.items() if k not in ("name", "at_each")}}
            if "at_each" in o else o for o in out]


def dumps(doc):
    """A level file as people read it: one line for each object and each route."""
    out = ['{"mode": %s,' % json.dumps(doc["mode"]), ' "levels": [']
    for i, level in enumerate(doc["levels"]):
        parts = []
        for key, value in level.items():
            if key in ("objects", "routes"):
                if key == "objects":
                    value = merge_runs([{k: v for k, v in o.items() if k not in DEFAULTS or v != DEFAULTS[k]}
                                        for o in value])
                rows = ",\n".join("    " + one_line(v) for v in value)
                parts.append('   "%s": [\n%s]' % (key, rows))
            else:
                parts.append("   %s: %s" % (json.dumps(key), one_line(value)))
        out.append("  {" + ",\n".join(parts).lstrip() + "}" + ("," if i + 1 < len(doc["levels"]) else ""))
    out.append(" ]}")
    return "\n".join(out) + "\n"


def write(name, doc):
    text = dumps(doc)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(text)


write("Levels_Level", level_mode())
write("Levels_Transformation", transformation_mode())
write("Levels_Stunt", stunt_mode())
write("Levels_Challenge", challenge_mode())
write("Levels_Shoot", shoot_mode())
write("Levels_Free", free_mode())
