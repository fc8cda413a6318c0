-- The catalogue, shown in key order. TIPO: negative for the roots 1 (antecedents) and 2 (drugs); the root's key for a
-- group; ten times the group's for an item.
create table antecedentes (
    antregistre     integer not null constraint pk_antecedentes primary key,
    padre           integer default 0 not null,
    descripcion     varchar(40) collate unicode_ci_ai,
    tipo            integer not null,
    old_graregistre integer,
    old_antregistre integer
);

create index ix_antecedentes_padre on antecedentes (padre);

-- A patient's tree: the five headings (TIPO -1 to -5) and their items (TIPO ten times the heading's number).
create table antecedentes_pac (
    pacregistre integer not null constraint fk_antecedentes_pac_pacient references s_pacients on delete cascade,
    antregistre integer not null,
    padre       integer default 0 not null,
    descripcion varchar(40) collate unicode_ci_ai,
    tipo        integer not null,
    texte       varchar(70),
    icono       integer,
    constraint pk_antecedentes_pac primary key (pacregistre, antregistre)
);

-- Gives the patient whichever of the five headings are missing.
create procedure antecedentes_pac_arrels (pacient integer)
as
begin
    insert into antecedentes_pac (pacregistre, antregistre, descripcion, tipo, icono)
    select :pacient, clau, trim(nom), -clau, icona
    from (select 1, 'Antecedentes Destacables', 1 from rdb$database union all
          select 2, 'Fármacos Destacables', 2 from rdb$database union all
          select 3, 'Antecedentes', 1 from rdb$database union all
          select 4, 'Fármacos', 2 from rdb$database union all
          select 5, 'Antecedentes Familiares', 3 from rdb$database) arrels (clau, nom, icona)
    where not exists (select 1 from antecedentes_pac where pacregistre = :pacient and antregistre = arrels.clau);
end;

-- Adds a catalogue item under one of the patient's headings (1 to 5), as the patient's next node.
create procedure antecedentes_pac_nou (antecedent integer, pacient integer, grup integer)
as
begin
    execute procedure antecedentes_pac_arrels(pacient);
    insert into antecedentes_pac (pacregistre, antregistre, padre, descripcion, tipo, icono)
    select :pacient, (select max(antregistre) + 1 from antecedentes_pac where pacregistre = :pacient),
           arrel.antregistre, a.descripcion, 10 * arrel.antregistre, arrel.icono
    from antecedentes a
    join antecedentes_pac arrel on arrel.pacregistre = :pacient and arrel.antregistre = :grup and arrel.padre = 0
    where a.antregistre = :antecedent;
end;

-- Swaps a node with its previous (direction 0) or next (1) sibling; children follow their node.
-- Returns the node's new key, or 0 when it cannot move.
create procedure antecedentes_up_down (direccio integer, clau integer)
returns (registre integer)
as
begin
    select coalesce(iif(:direccio = 0, max(germa.antregistre), min(germa.antregistre)), 0)
    from antecedentes node
    join antecedentes germa on germa.padre = node.padre
    where node.antregistre = :clau and node.tipo > 0
      and sign(germa.antregistre - node.antregistre) = iif(:direccio = 0, -1, 1)
    into registre;
    if (registre <> 0) then
    begin
        update antecedentes set antregistre = -antregistre where antregistre in (:clau, :registre);
        update antecedentes set antregistre = :clau + :registre + antregistre where antregistre in (-:clau, -:registre);
        update antecedentes set padre = :clau + :registre - padre where padre in (:clau, :registre);
    end
    suspend;
end;

-- As ANTECEDENTES_UP_DOWN, within one patient's tree.
create procedure antecedentes_up_down_pac (direccio integer, clau integer, pacient integer)
returns (registre integer)
as
begin
    select coalesce(iif(:direccio = 0, max(germa.antregistre), min(germa.antregistre)), 0)
    from antecedentes_pac node
    join antecedentes_pac germa on germa.pacregistre = node.pacregistre and germa.padre = node.padre
    where node.pacregistre = :pacient and node.antregistre = :clau and node.tipo > 0
      and sign(germa.antregistre - node.antregistre) = iif(:direccio = 0, -1, 1)
    into registre;
    if (registre <> 0) then
    begin
        update antecedentes_pac set antregistre = -antregistre
        where pacregistre = :pacient and antregistre in (:clau, :registre);
        update antecedentes_pac set antregistre = :clau + :registre + antregistre
        where pacregistre = :pacient and antregistre in (-:clau, -:registre);
        update antecedentes_pac set padre = :clau + :registre - padre
        where pacregistre = :pacient and padre in (:clau, :registre);
    end
    suspend;
end;

insert into antecedentes (antregistre, descripcion, tipo) values (1, 'Antecedentes', -1);
insert into antecedentes (antregistre, descripcion, tipo) values (2, 'Fármacos', -2);

-- A starter catalogue; each group's items are separated by semicolons.
execute block as
declare arrel integer;
declare nom varchar(40);
declare items varchar(300);
declare grup integer;
declare clau integer = 2;
begin
    for select arrel, trim(nom), trim(items) || ';' from (
        select 1, 'ALERGIAS',
            'Alergia a la penicilina;Alergia a los AINE;Alergia a anestésicos locales;Alergia al látex;Alergia a metales'
        from rdb$database union all
        select 1, 'CARDIOVASCULARES',
            'Hipertensión arterial;Cardiopatía isquémica;Arritmia;Marcapasos;Prótesis valvular;Endocarditis previa;Ictus'
        from rdb$database union all
        select 1, 'ENDOCRINOS',
            'Diabetes tipo 1;Diabetes tipo 2;Hipotiroidismo;Hipertiroidismo;Osteoporosis'
        from rdb$database union all
        select 1, 'INFECCIOSOS',
            'Hepatitis B;Hepatitis C;VIH;Tuberculosis'
        from rdb$database union all
        select 1, 'RESPIRATORIOS',
            'Asma;EPOC;Apnea del sueño'
        from rdb$database union all
        select 1, 'HÁBITOS',
            'Tabaquismo;Consumo de alcohol;Bruxismo'
        from rdb$database union all
        select 1, 'OTROS',
            'Embarazo;Epilepsia;Trastorno de la coagulación;Insuficiencia renal;Radioterapia de cabeza y cuello;Periodontitis'
        from rdb$database union all
        select 2, 'ANTICOAGULANTES Y ANTIAGREGANTES',
            'Acenocumarol;Apixabán;Rivaroxabán;Ácido acetilsalicílico;Clopidogrel'
        from rdb$database union all
        select 2, 'ANTIRRESORTIVOS',
            'Ácido alendrónico;Ácido zoledrónico;Denosumab'
        from rdb$database union all
        select 2, 'ANTIHIPERTENSIVOS',
            'Enalapril;Losartán;Amlodipino;Bisoprolol'
        from rdb$database union all
        select 2, 'ANTIDIABÉTICOS',
            'Metformina;Insulina'
        from rdb$database union all
        select 2, 'OTROS',
            'Corticoides;Inmunosupresores;Antidepresivos;Anticonceptivos orales;Levotiroxina;Omeprazol'
        from rdb$database) grups (arrel, nom, items)
        into arrel, nom, items
    do
    begin
        grup = clau + 1;
        clau = grup;
        insert into antecedentes (antregistre, padre, descripcion, tipo) values (:grup, :arrel, :nom, :arrel);
        while (items <> '') do
        begin
            clau = clau + 1;
            insert into antecedentes (antregistre, padre, descripcion, tipo)
            values (:clau, :grup, left(:items, position(';', :items) - 1), 10 * :arrel);
            items = substring(items from position(';', items) + 1);
        end
    end
end;
