#!/usr/bin/env bash
# Regenerates the test-only certificates the in-process HTTPS test server presents.
# The keys are for tests only and protect nothing.
#   ca.pem                 the test CA the client is told to trust
#   server.pem/.key        127.0.0.1 and localhost, signed by the CA, valid for about 100 years
#   expired.pem/.key       127.0.0.1 and localhost, signed by the CA, expired in 2001
#   wrong-host.pem/.key    wrong-host.invalid only, signed by the CA
#   untrusted.pem/.key     127.0.0.1 and localhost, self-signed
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

newkey() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }

leaf_extensions() { # $1: subjectAltName
  cat <<EXT
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = $1
EXT
}

mkdir -p "$work/db" && touch "$work/db/index.txt"
cat >"$work/ca.conf" <<CONF
[ca]
default_ca = test_ca
[test_ca]
database = $work/db/index.txt
new_certs_dir = $work/db
serial = $work/db/serial
default_md = sha256
policy = anything
unique_subject = no
[anything]
commonName = supplied
CONF

# $1: name, $2: subject CN, $3: extensions, $4: start date, $5: end date, $6: "self" or "ca"
issue() {
  newkey "$1.key"
  openssl req -new -key "$1.key" -subj "/CN=$2" -out "$work/$1.csr"
  echo "$3" >"$work/$1.ext"
  openssl rand -hex 16 >"$work/db/serial"
  if [[ $6 == self ]]; then signer=(-selfsign -keyfile "$1.key"); else signer=(-cert ca.pem -keyfile ca.key); fi
  openssl ca -batch -notext -config "$work/ca.conf" "${signer[@]}" \
    -startdate "$4" -enddate "$5" -extfile "$work/$1.ext" -in "$work/$1.csr" -out "$1.pem" 2>/dev/null
}

ca_extensions="basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign"
valid=(20250101000000Z 21241231000000Z)
local_names="IP:127.0.0.1, DNS:localhost"

issue ca "Tolvane Test CA" "$ca_extensions" "${valid[@]}" self

issue server 127.0.0.1 "$(leaf_extensions "$local_names")" "${valid[@]}" ca
issue expired 127.0.0.1 "$(leaf_extensions "$local_names")" 20000101000000Z 20010101000000Z ca
issue wrong-host wrong-host.invalid "$(leaf_extensions "DNS:wrong-host.invalid")" "${valid[@]}" ca
issue untrusted 127.0.0.1 "$(leaf_extensions "$local_names")" "${valid[@]}" self
# Nothing needs to sign with the CA after this run.
rm ca.key
