"""What the online and replay checks share: a free loopback port, and a fresh data
folder whose stored preferences pick the level with the tutorial off."""
import os
import socket
import sqlite3


def free_port():
    """A port free now: several checks (or checkouts) may run side by side."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def fresh_data(folder, difficulty):
    """A data folder holding only prefs.db: the level's row and the tutorial off."""
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "prefs.db"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID")
    db.execute("INSERT OR REPLACE INTO prefs VALUES('Difficulty','int',?),('Tutorial','int',0)", (difficulty,))
    db.commit()
    db.close()
    return folder
