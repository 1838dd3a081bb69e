"""What the Python module's tests share: the console program to compare with."""

import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def azelo_binary():
    path = os.environ.get("AZELO_BINARY")
    if not path or not os.access(path, os.X_OK):
        pytest.fail("AZELO_BINARY does not name the console program Azelo")
    return path


@pytest.fixture(scope="session")
def run_azelo(azelo_binary):
    def run(*args):
        done = subprocess.run([azelo_binary, *args], capture_output=True, text=True, check=False)
        assert done.returncode == 0, done.stderr
        return done.stdout
    return run
