create exception fusio_no_valida 'Hay que fusionar dos pacientes distintos, y los dos deben existir.';
create exception pacient_amb_historia 'El paciente tiene historia clínica.';

-- Every column that points at a patient: those named PACREGISTRE, and any other with a foreign key to S_PACIENTS.
-- The merge reads this, so a new table is moved without anybody having to remember it.
create view pacients_referencies (taula, camp, te_historia) as
select trim(f.rdb$relation_name), trim(f.rdb$field_name),
       exists (select 1 from rdb$relation_fields h
               where h.rdb$relation_name = f.rdb$relation_name and h.rdb$field_name = 'PACHISTORIAN'
                 and f.rdb$field_name = 'PACREGISTRE')
from rdb$relation_fields f
join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name
join rdb$fields d on d.rdb$field_name = f.rdb$field_source
where r.rdb$relation_type = 0 and r.rdb$system_flag = 0 and d.rdb$computed_blr is null
  and not (f.rdb$relation_name = 'S_PACIENTS' and f.rdb$field_name = 'PACREGISTRE')
  and (f.rdb$field_name starting with 'PACREGISTRE'
       or exists (select 1 from rdb$indices i
                  join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name
                  where i.rdb$relation_name = f.rdb$relation_name and s.rdb$field_name = f.rdb$field_name
                    and i.rdb$foreign_key = 'PK_PACIENTS'));

-- What the merge needs to be told about a table. CONCEPTE names it in the summary. REGLA is 'MOU' to move its rows,
-- 'UNICA' to move those that the destination has no equal of, and 'ESBORRA' to delete them. A table whose unique
-- key holds the patient must have a row here.
create table fusio_taules (
    taula    varchar(31) not null primary key,
    regla    varchar(7) default 'MOU' not null check (regla in ('MOU', 'UNICA', 'ESBORRA')),
    concepte varchar(40),
    filtre   varchar(60)  -- which rows the summary counts
);

-- How much of each kind of data a patient has.
create procedure fusio_treu_moviments (pacient integer)
returns (concepto varchar(40), unitats integer)
as
declare sentencia varchar(200);
begin
    for select t.concepte,
               'select count(*) from ' || t.taula || ' where pacregistre = ?' || coalesce(' and ' || t.filtre, '')
        from fusio_taules t
        where t.concepte is not null and exists (select 1 from rdb$relations where rdb$relation_name = t.taula)
        order by 1
        into concepto, sentencia
    do
    begin
        execute statement (sentencia) (pacient) into unitats;
        if (unitats > 0) then
            suspend;
    end
end;

-- Passes the rows of one column to the destination, deleting those that it has already.
create procedure fusio_mou_uniques (taula varchar(31), camp varchar(31), origen integer, desti integer)
as
declare fila char(8) character set octets;
begin
    for execute statement ('select rdb$db_key from ' || taula || ' where ' || camp || ' = ?') (origen) into fila do
    begin
        execute statement ('update ' || taula || ' set ' || camp || ' = ? where rdb$db_key = ?') (desti, fila);
    when gdscode unique_key_violation, gdscode no_dup do
        execute statement ('delete from ' || taula || ' where rdb$db_key = ?') (fila);
    end
end;

-- Passes everything of one patient to another, except the antecedents, and deletes the first. The destination's
-- record stays as it is, taking only the particulars that it lacked.
create procedure fusio_dades_pacients (pac_fusionar integer, pac_desti integer)
as
declare trobats integer = 0;
declare historia integer;
declare arrel integer;
declare taula varchar(31);
declare camp varchar(31);
declare regla varchar(7);
declare te_historia boolean;
begin
    -- Nobody writes either patient's ledger meanwhile.
    execute procedure lock_patient(minvalue(pac_fusionar, pac_desti));
    execute procedure lock_patient(maxvalue(pac_fusionar, pac_desti));
    for select pachistorian from s_pacients where pacregistre in (:pac_fusionar, :pac_desti) and pacregistre + 0 > 0
        with lock into historia
    do
        trobats = trobats + 1;
    if (trobats <> 2) then
        exception fusio_no_valida;
    select pachistorian from s_pacients where pacregistre = :pac_desti into historia;

    -- A patient has one root folder.
    select minregistre from imatges_miniatures where pacregistre = :pac_desti and pare + 0 = 0 into arrel;
    if (arrel is not null) then
    begin
        update imatges_miniatures set pare = :arrel
        where pare = (select minregistre from imatges_miniatures where pacregistre = :pac_fusionar and pare + 0 = 0);
        delete from imatges_miniatures where pacregistre = :pac_fusionar and pare + 0 = 0;
    end

    for select r.taula, r.camp, r.te_historia, coalesce(t.regla, 'MOU')
        from pacients_referencies r
        left join fusio_taules t on t.taula = r.taula
        order by iif(r.camp = 'PACREGISTRE', 0, 1), r.taula
        into taula, camp, te_historia, regla
    do
    begin
        if (regla = 'ESBORRA') then
            execute statement ('delete from ' || taula || ' where ' || camp || ' = ?') (pac_fusionar);
        else if (regla = 'UNICA') then
            execute procedure fusio_mou_uniques(taula, camp, pac_fusionar, pac_desti);
        else
            execute statement ('update ' || taula || ' set ' || camp || ' = ?'
                               || iif(te_historia, ', pachistorian = ' || historia, '') || ' where ' || camp || ' = ?')
                (pac_desti, pac_fusionar);
    end

    merge into s_pacients d
    using (select * from s_pacients where pacregistre = :pac_fusionar) o on d.pacregistre = :pac_desti
    when matched then update set
        pacnif = coalesce(nullif(d.pacnif, ''), o.pacnif),
        pdcregistre = iif(coalesce(d.pacnif, '') = '' and o.pacnif <> '', o.pdcregistre, d.pdcregistre),
        pactelefon1 = coalesce(nullif(d.pactelefon1, ''), o.pactelefon1),
        pactelefon2 = coalesce(nullif(d.pactelefon2, ''), o.pactelefon2),
        pacemail = coalesce(nullif(d.pacemail, ''), o.pacemail),
        pacnaixement = coalesce(d.pacnaixement, o.pacnaixement),
        fotografia = coalesce(d.fotografia, o.fotografia),
        pacobservacions = coalesce(d.pacobservacions, o.pacobservacions),
        alertes_agenda = coalesce(nullif(d.alertes_agenda, ''), o.alertes_agenda),
        pacfratutor = iif(o.pacfratutor = '1', '1', d.pacfratutor),
        pactutor = nullif(iif(d.pactutor in (0, d.pacregistre), o.pactutor, d.pactutor), d.pacregistre),
        pactutor2 = nullif(iif(d.pactutor2 in (0, d.pacregistre), o.pactutor2, d.pactutor2), d.pacregistre);

    delete from s_pacients where pacregistre = :pac_fusionar;
end;

-- Deletes a provisional patient with its appointments. Fails, changing nothing, when the patient has a history
-- number or has been treated, charged or given a budget.
create procedure pacients_borrar_sinhistoria (pacient integer)
as
declare historia integer;
begin
    select pachistorian from s_pacients where pacregistre = :pacient with lock into historia;
    if (historia >= 0) then
        exception pacient_amb_historia;
    delete from s_citacions where pacregistre = :pacient and :pacient > 0;
    delete from s_pacients where pacregistre = :pacient;
end;

insert into fusio_taules (taula, regla, concepte, filtre) values ('ANTECEDENTES_PAC', 'ESBORRA', 'Antecedentes', 'padre > 0');
insert into fusio_taules (taula, regla) values ('S_PACIENTS_VIES', 'UNICA');
insert into fusio_taules (taula, concepte, filtre) values ('S_CITACIONS', 'Citas', 'citacumulada = ''0''');
insert into fusio_taules (taula, concepte, filtre) values ('IMATGES_MINIATURES', 'Imágenes y documentos', 'tipus >= 0');
insert into fusio_taules (taula, concepte, filtre) values ('IMATGES', 'Documentos de identidad', 'imgtipo = -1');
insert into fusio_taules (taula, concepte) values ('AVISOS', 'Avisos');
insert into fusio_taules (taula, concepte) values ('VISITES', 'Visitas');
insert into fusio_taules (taula, concepte) values ('VISITES_TRACTAMENTS', 'Tratamientos');
insert into fusio_taules (taula, concepte) values ('EPISODIS', 'Episodios');
insert into fusio_taules (taula, concepte) values ('PRESSUPOSTOS', 'Presupuestos');
insert into fusio_taules (taula, concepte) values ('CARREGS', 'Cargos y facturas');
insert into fusio_taules (taula, concepte) values ('COBRAMENTS', 'Cobros');
