#!/bin/sh
set -e
port=/tmp/nothing
mkdir -p cars
serial=$(orven-cli --port "$port" info --field m_devInfo.m_serial)
test -n "$serial"
orven-cli --port "$port" save "cars/${serial}-$(date +%F).ssf"
