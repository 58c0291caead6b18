#!/usr/bin/env python3
"""Writes the seed corpus of the store target: a store file of the game's schema, each alone and
with a log that holds commits not yet folded into the file, as the length of `prefs.db` (4 bytes,
little-endian), its bytes and those of `prefs.db-wal`."""
import os, shutil, sqlite3, struct, sys, tempfile

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "store_open")
os.makedirs(out, exist_ok=True)
rows = [("Levels Unlocked", 0, 3), ("TotalCoins", 0, 1250), ("volume", 1, 0.75), ("player", 2, "Ada")]

def store(tmp, in_wal):
    path = os.path.join(tmp, "prefs.db")
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("PRAGMA page_size=512")
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("PRAGMA wal_autocheckpoint=0")
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
    if not in_wal:
        db.executemany("INSERT INTO prefs VALUES(?,?,?)", rows)
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    if in_wal:
        for r in rows:
            db.execute("INSERT OR REPLACE INTO prefs VALUES(?,?,?)", r)
    main = open(path, "rb").read()
    wal = open(path + "-wal", "rb").read() if os.path.exists(path + "-wal") else b""
    db.close()
    return main, wal

for name, in_wal in (("store_rows", False), ("store_rows_in_wal", True)):
    tmp = tempfile.mkdtemp()
    try:
        main, wal = store(tmp, in_wal)
        with open(os.path.join(out, name), "wb") as f:
            f.write(struct.pack("<I", len(main)) + main + wal)
    finally:
        shutil.rmtree(tmp)
