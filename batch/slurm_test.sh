#!/bin/bash
# Test: tivrobatch --slurm on a one-node Slurm that this test starts and
# stops itself: munged with a key made here, slurmctld and slurmd with a
# slurm.conf in a temporary directory (this host's short name and CPU count,
# free ports, no cgroups: proctrack/linuxproc, task/none).  A small batch is
# submitted as a job array, waited for, and its results checked against a
# local tivrobatch run; --resume is checked too.  The daemons need root; as
# another user the test is skipped (exit code 77).
#
#   batch/slurm_test.sh BIN_DIR
set -u
bin=$(realpath "$1")
skip() { echo "SKIPPED: $1"; exit 77; }
fail() { echo "FAILED: $1"; for f in "$dir"/*.log; do echo "--- $f"; tail -n 15 "$f"; done; exit 1; }
[ "$(id -u)" = 0 ] || skip "the Slurm daemons need root"
for p in munged slurmctld slurmd sbatch sinfo; do
  command -v $p > /dev/null || [ -x /usr/sbin/$p ] || skip "$p missing (Debian packages slurm-wlm, munge)"
done
data=/usr/share/doc/ifeffit/examples/data/cu.xmu
[ -r $data ] || skip "$data missing (Debian package ifeffit-doc)"
export PATH=$PATH:/usr/sbin

dir=$(mktemp -d "${TMPDIR:-/tmp}/tivro-slurm.XXXXXX")
chmod 755 "$dir"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2> /dev/null
  done
  rm -rf "$dir"
}
trap cleanup EXIT
# A time-out of the test (SIGTERM) still stops the daemons.
trap "exit 143" TERM INT HUP

# A port nobody listens on, from a range each run picks at random.
free_port() {
  local p
  for _ in $(seq 100); do
    p=$((20000 + RANDOM % 20000))
    ss -Htln "sport = :$p" 2> /dev/null | grep -q . || { echo $p; return; }
  done
  echo 0
}

dd if=/dev/urandom of="$dir/munge.key" bs=1024 count=1 status=none
chmod 600 "$dir/munge.key"
munged --foreground --force --key-file="$dir/munge.key" --socket="$dir/munge.socket" \
  --pid-file="$dir/munged.pid" --log-file="$dir/munged.log" --seed-file="$dir/munged.seed" > "$dir/munged.out.log" 2>&1 &
pids+=($!)

host=$(hostname -s)
mkdir -p "$dir/state" "$dir/spool"
cat > "$dir/slurm.conf" <<CONF
ClusterName=tivro
SlurmctldHost=$host
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
NodeName=$host CPUs=$(nproc) State=UNKNOWN
PartitionName=tivro Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$dir/slurm.conf
for _ in $(seq 50); do [ -S "$dir/munge.socket" ] && break; sleep 0.1; done
slurmctld -D -i -f "$SLURM_CONF" > "$dir/slurmctld.out.log" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" > "$dir/slurmd.out.log" 2>&1 &
pids+=($!)
state=
for _ in $(seq 300); do
  state=$(sinfo -h -o %T 2> /dev/null)
  [ "$state" = idle ] && break
  sleep 0.1
done
[ "$state" = idle ] || fail "the one-node Slurm did not start (node state '$state')"

# Seven spectra: six copies of the Cu foil and one that cannot be read.
cd "$dir"
awk '!/^#/ && NF >= 2 { print $2, $1 }' $data > cu.txt
for i in 1 2 3 4 5 6; do cp cu.txt s$i.txt; done
echo "0.1 8000 garbage" > s7.txt && echo "word 8001" >> s7.txt
printf '%s\n' '' 8900 8982.61 9000 10000 3 0 16 2 2 6000 2 '' > cu.dat
"$bin/tivrobatch" extract cu.dat s1.txt -o local > local.log 2>&1 || fail "local run: $(cat local.log)"
"$bin/tivrobatch" extract cu.dat s?.txt --slurm --chunk 2 -o cluster > cluster.log 2>&1
code=$?
cat cluster.log
[ $code = 1 ] || fail "exit code $code, not 1 (one spectrum fails)"
grep -q '^tivrobatch extract: 6 done, 1 failed, 0 done before' cluster.log || fail "summary"
grep -q '^failed: s7 (.*), code 106: Runtime error 106: invalid number "word"' cluster.log || fail "failure"
[ "$(ls cluster/.batch/slurm-*.out | wc -l)" = 4 ] || fail "not four array tasks of two spectra"
for i in 1 2 3 4 5 6; do
  cmp -s local/s1/s1.chi cluster/s$i/s$i.chi || fail "s$i.chi differs from the local run's"
  cmp -s local/s1/correct.txt cluster/s$i/correct.txt || fail "s$i/correct.txt differs from the local run's"
done
# --resume submits only what is not done: the one failure, again.
"$bin/tivrobatch" extract cu.dat s?.txt --slurm --resume -o cluster > resume.log 2>&1
cat resume.log
grep -q '^tivrobatch extract: 0 done, 1 failed, 6 done before' resume.log || fail "resume summary"
echo "PASSED"
